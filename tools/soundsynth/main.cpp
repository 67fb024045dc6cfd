// soundsynth: writes the game's sound clips as WAV files under the generated-assets tree.
//   soundsynth --out DIR [--table sound.json]
// With a table (rows of "ID" and "Clip" asset paths) exactly its clips are made, each by the name of its
// file; without one, every sound the synthesiser knows goes to Local/Sound/<Name>.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Synth.h"
#include "tools/CommandLine.h"

namespace fs = std::filesystem;

namespace {

// 1 MiB, the largest sound table that is accepted.
constexpr size_t kMaxTableBytes = 1u << 20;

bool ReadFile(const fs::path& path, std::string* out, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The limit is checked after the whole file is in memory, and a file of exactly `limit` bytes
    // passes. On failure *out keeps its old value.
    if (data.size() > limit) return false;
    *out = std::move(data);
    return true;
}

// A clip path from the table becomes a file path: relative, inside Local/ or Remote/, no "..", a .wav.
bool SafeAssetPath(const std::string& p) {
    // Only forward slashes are accepted as separators; a backslash or a colon could mean another
    // folder or a drive on Windows.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find(':') != std::string::npos)
        return false;
    if (p.rfind("Local/", 0) != 0 && p.rfind("Remote/", 0) != 0) return false;
    if (p.size() < 5 || p.compare(p.size() - 4, 4, ".wav") != 0) return false;
    std::stringstream parts(p);
    std::string part;
    // Checks every part between slashes: "Local//a.wav" fails on the empty part and
    // "Local/../a.wav" on the "..".
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

// Rewrites the file only when its bytes change, so the packer sees nothing new on a rebuild.
bool WriteIfChanged(const fs::path& path, const std::string& bytes) {
    std::string old;
    // An old file more than one byte longer than the new bytes can't be equal, so ReadFile turns
    // it down and it is rewritten, just like a missing one.
    if (ReadFile(path, &old, bytes.size() + 1) && old == bytes) return true;
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, opening the temporary file
    // fails below.
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. The target is replaced only by a
        // file whose write succeeded, so a failed write leaves the old one in place.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

// Returns the exit code, so callers can report and leave in one statement. Used for errors in the
// work itself; Refuse is for a wrong command line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "soundsynth: %s\n", message.c_str());
    return 1;
}

const char* kUsage =
    "usage: soundsynth --out DIR [--table FILE]\n"
    "\n"
    "Writes the game's sound clips as WAV files under the assets tree DIR. With a sound table (rows of \"ID\"\n"
    "and \"Clip\" asset paths) exactly its clips are made; without one, every sound the synthesiser knows goes\n"
    "to Local/Sound/<Name>.wav.\n"
    "  -h, --help   this text\n";

int Refuse(const std::string& why) {
    return tools::Refuse("soundsynth", why, kUsage);
}

int Run(int argc, char** argv) {
    std::string outDir, table;
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a != "--out" && a != "--table") return Refuse("unknown option '" + a + "'");
        // The next argument is taken as the value whatever it looks like, even if it starts with
        // dashes. A repeated option overrides the earlier one.
        if (i + 1 >= argc) return Refuse(a + " needs a value");
        (a == "--out" ? outDir : table) = argv[++i];
    }
    if (outDir.empty()) return Refuse("--out is needed");

    std::vector<std::string> clips;  // asset paths
    if (!table.empty()) {
        std::string text;
        if (!ReadFile(table, &text, kMaxTableBytes)) return Fail("cannot read the table " + table);
        // With exceptions turned off, broken JSON gives a discarded value, which is not an array,
        // so the next check catches both bad syntax and a wrong top level.
        auto rows = nlohmann::json::parse(text, nullptr, false);
        if (!rows.is_array()) return Fail(table + " is not an array of rows");
        std::set<std::string> seen;
        for (const auto& row : rows) {
            // Each contains() must come before its lookup: operator[] on a const object is
            // undefined for a missing key.
            if (!row.is_object() || !row.contains("Clip") || !row["Clip"].is_string() || !row.contains("ID") ||
                !row["ID"].is_number_integer())
                return Fail(table + ": a row without an integer ID and a Clip path");
            std::string clip = row["Clip"].get<std::string>();
            if (!SafeAssetPath(clip)) {
                std::string message = table;
                message += ": refusing the clip path \"";
                message += clip;
                message += '"';
                return Fail(message);
            }
            // Several rows may share a clip; it is made once, at the place where it first appears.
            if (seen.insert(clip).second) clips.push_back(clip);
        }
    } else {
        for (const auto& name : soundsynth::Names()) clips.push_back("Local/Sound/" + name + ".wav");
    }

    for (const auto& asset : clips) {
        // Only the file name chooses the sound: "Local/Sound/Click.wav" and "Remote/Click.wav"
        // both make Click. The folders decide just where it is written.
        std::string name = fs::path(asset).stem().string();
        soundsynth::Clip clip;
        if (!soundsynth::Make(name, &clip)) {
            std::string message = "no sound is known by the name \"";
            message += name;
            message += "\" (";
            message += asset;
            message += ')';
            return Fail(message);
        }
        // Clips are written one by one, so those done before a failure stay on disk.
        if (!WriteIfChanged(fs::path(outDir) / asset, soundsynth::ToWav(clip)))
            return Fail("cannot write " + (fs::path(outDir) / asset).string());
    }
    std::printf("soundsynth: %zu clips in %s\n", clips.size(), outDir.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Turns exceptions, such as those of the filesystem library, into a message and exit code 1.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
