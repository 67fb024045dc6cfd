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
    // Renames a file that could not be read to the first free "<path>.unreadable-N" (N up to 20; past that
    // the oldest is replaced), so that nothing written later replaces it. The new name, or nothing.
    static std::optional<std::string> KeepAside(const std::string& path);
    // Makes the folder when missing and proves it can take new files (a file made and removed at once;
    // nothing already there is touched). False, with `error` saying why, when it is not a folder, cannot
    // be made or cannot be written.
    static bool CheckWritableFolder(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
