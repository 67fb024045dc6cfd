#pragma once
// Whole-file reads and writes. Failures return false or nothing and leave the target as it was.
#include <optional>
#include <string>

namespace engine {

class Files {
public:
    // Refuses files larger than `maxBytes`.
    static std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes = 256u << 20);
    static bool Exists(const std::string& path);
    static bool Delete(const std::string& path);
    static bool EnsureDirectory(const std::string& path);
    // Plain write: truncates and writes in place.
    static bool WriteAll(const std::string& path, const std::string& data);
    // Durable write: a temporary file beside the target, flushed to disk, renamed over it, and the folder
    // flushed. A crash at any point leaves either the old file whole or the new one whole.
    static bool WriteAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
    static std::optional<size_t> Size(const std::string& path);
};

}  // namespace engine
