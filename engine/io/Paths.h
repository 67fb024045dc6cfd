#pragma once
// The two folders the game knows: the persistent folder (saves, preferences, downloads) and the
// read-only streaming-assets folder shipped with the executable.
#include <string>

namespace engine {

class Paths {
public:
    // Default: $XDG_DATA_HOME/wordsearch or ~/.local/share/wordsearch. `--save-dir` overrides.
    static const std::string& PersistentDataPath();
    // Default: data/ next to the executable. `--data-dir` overrides.
    static const std::string& StreamingAssetsPath();
    static void SetPersistentDataPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    // Folder of the running executable.
    static std::string ExecutableDir();
    static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace engine
