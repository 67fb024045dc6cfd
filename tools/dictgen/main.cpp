// dictgen: writes the dictionary's stored definitions from WordNet, deterministically:
//   Local/Config/Dictionary/<A>/<B>.asset    the words of main levels 1 to 100 (built-in bundles)
//   Remote/Config/Dictionary/<A>/<B>.asset   every shipped theme word (downloadable bundles)
//   <resources>/Config/DictionaryBundleInfoMap.bytes   the index by first letter, enciphered with the level key
// Every file is written only when its bytes change.
//
//   dictgen --settings FILE --levels DIR --in ASSETS --out ASSETS --resources DIR [--wordnet DIR]
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/GameSettings.h"
#include "core/dictionary/DictionaryRecords.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayConfigData.h"
#include "tools/CommandLine.h"
#include "tools/wordservice/WordNetReader.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: dictgen --settings FILE --levels DIR --in ASSETS --out ASSETS --resources DIR [--wordnet DIR]\n"
    "\n"
    "  --settings FILE   the build settings (the level-data key enciphers the index)\n"
    "  --levels DIR      assets/Levels (themes.txt: the shipped words)\n"
    "  --in ASSETS       the generated assets holding the main level files\n"
    "  --out ASSETS      where Local/ and Remote/Config/Dictionary/ go\n"
    "  --resources DIR   where Config/DictionaryBundleInfoMap.bytes goes\n"
    "  --wordnet DIR     the WordNet database (default /usr/share/wordnet)\n";

// Both the length given to each ladder and the last level read from it, so the two stay equal.
constexpr int kLocalLevels = 100;

// Raises only a to z and leaves other bytes alone, whatever the locale. The list words pass
// through here so that they can meet the level answers, which are taken as they stand, in one set.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// True means the file now holds `bytes`, whether it was written or already matched; false is left
// for a failed write, which is reported here.
bool WriteIfChanged(const std::string& path, const std::string& bytes) {
    auto old = engine::Files::ReadAll(path);
    if (old && *old == bytes) return true;
    engine::Files::EnsureDirectory(fs::path(path).parent_path().string());
    std::string error;
    if (engine::Files::WriteAtomic(path, bytes, &error)) return true;
    std::fprintf(stderr, "dictgen: cannot write %s: %s\n", path.c_str(), error.c_str());
    return false;
}

// Asset path → its words' records, ordered by word.
using Assets = std::map<std::string, std::map<std::string, std::vector<std::string>>>;

// Writes one tree and then clears out what it no longer holds. The asset paths are joined to `out`
// as they stand, so they must already begin with `folder`, or the clearing would look in another
// place than the writing.
bool WriteTree(const std::string& out, const char* folder, const Assets& assets) {
    const fs::path root = fs::path(out) / folder / "Config" / "Dictionary";
    std::set<std::string> keep;
    bool ok = true;
    for (const auto& [assetPath, words] : assets) {
        game::SingleDictionaryInfos infos;
        for (const auto& [word, defines] : words) infos.defines.push_back({word, defines});
        const std::string file = (fs::path(out) / assetPath).string();
        // Noted before the write and whatever its result, so a file that could not be replaced
        // keeps its old content and is not removed below.
        keep.insert(file);
        // The write stands left of the && so that one failure does not skip the remaining files.
        ok = WriteIfChanged(file, game::DictionaryJson::Write(infos)) && ok;
    }
    // Assets of words no longer shipped go.
    std::error_code ec;
    // On a first run the folder may not exist; the error code form then gives false instead of
    // throwing. Paths are compared as text, which works because `root` and the kept files are both
    // built from `out`.
    if (fs::is_directory(root, ec))
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file(ec) && entry.path().extension() == ".asset" &&
                !keep.contains(entry.path().string()))
                fs::remove(entry.path(), ec);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // The default is put in first, so --wordnet merely overwrites it and the folder is never
    // missing.
    std::map<std::string, std::string> args{{"wordnet", tools::WordNetReader::DefaultFolder}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The name is stored without its dashes: --levels assets/Levels becomes levels and
        // assets/Levels. A last option with no value after it falls through to the refusal.
        if (a.starts_with("--") && i + 1 < argc) {
            args[a.substr(2)] = argv[++i];
        } else {
            return tools::Refuse("dictgen", "unknown argument " + a, kUsage);
        }
    }
    for (const char* needed : {"settings", "levels", "in", "out", "resources"})
        if (!args.contains(needed)) return tools::Refuse("dictgen", std::string("--") + needed + " is needed", kUsage);
    // Load has to run first, since the key is read from what it sets up. Stopping here avoids
    // doing all the work and then having no key for the index.
    if (!game::GameSettings::Load(args["settings"]) || game::MainPlayConfigByte::CodeKeyStr().empty()) {
        std::fprintf(stderr, "dictgen: %s has no level-data key\n", args["settings"].c_str());
        return 1;
    }
    tools::WordNetReader reader;
    std::string error;
    if (!reader.Open(args["wordnet"], &error)) {
        std::fprintf(stderr, "dictgen: %s (apt-get install wordnet-base)\n", error.c_str());
        return 1;
    }

    // Every shipped word: the theme lists (the answers of both ladders and of the journey come from them) and
    // the common words a board may hold as extras.
    std::set<std::string> shipped;
    for (const char* list : {"themes.txt", "words.txt"}) {
        auto text = engine::Files::ReadAll(args["levels"] + "/" + list);
        if (!text) {
            std::fprintf(stderr, "dictgen: cannot read %s/%s\n", args["levels"].c_str(), list);
            return 1;
        }
        // Walks the text line by line; a last line without a newline ends at the end of the text.
        size_t at = 0;
        while (at < text->size()) {
            size_t end = text->find('\n', at);
            if (end == std::string::npos) end = text->size();
            const std::string line = text->substr(at, end - at);
            at = end + 1;
            if (line.empty() || line[0] == '#' || line[0] == '[') continue;
            size_t p = 0;
            while (p < line.size()) {
                // The carriage return counts as a separator, so files with Windows line ends give
                // the same words. Two blanks in a row give q equal to p and no word: a line of
                // cat, two blanks and dog yields CAT and DOG.
                size_t q = line.find_first_of(" \t\r", p);
                if (q == std::string::npos) q = line.size();
                if (q > p) shipped.insert(Upper(line.substr(p, q - p)));
                p = q + 1;
            }
        }
    }

    // The answers of main levels 1 to 100 of both sets.
    game::MainPlayConfigByte::SetAssetSource({[](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                  // An unreadable file gives no value rather than an
                                                  // empty one, so it can be told from a file that is
                                                  // there but holds nothing.
                                                  auto text = engine::Files::ReadAll(path);
                                                  if (!text) return std::nullopt;
                                                  return std::vector<uint8_t>(text->begin(), text->end());
                                              },
                                              {}});
    std::set<std::string> local;
    for (const char* set : {"Local/Config/Game/Play_pf", "Local/Config/Game/Play_ps"}) {
        game::MainPlayConfigData ladder(args["in"] + "/" + set, kLocalLevels);
        for (int level = 1; level <= kLocalLevels; ++level) {
            auto config = ladder.GetLevelConfig(level);
            // A level that cannot be read ends the run before anything is written, so the trees
            // are not left holding a part of the words.
            if (!config) {
                std::fprintf(stderr, "dictgen: cannot read level %d of %s\n", level, set);
                return 1;
            }
            // Found extra words are paged through with the answers.
            for (const auto& answer : config->answers) local.insert(answer);
            for (const auto& extra : config->extras) local.insert(extra);
        }
    }
    // From here on the built-in words are a subset of the shipped ones, so the single loop below
    // can fill both trees.
    shipped.insert(local.begin(), local.end());

    Assets remote, builtIn;
    size_t missing = 0;
    for (const std::string& word : shipped) {
        const std::string path = game::GameDictionaryDefine::FormPath(game::GameDictionaryDefine::RemoteFilePath, word);
        // A word without an asset path has no file to go into and is passed over before the
        // lookup.
        if (path.empty()) continue;
        std::vector<std::string> defines = reader.Definitions(word);
        if (defines.empty()) {
            ++missing;
            continue;
        }
        // A built-in word goes into both trees. This copy must be made before the move into
        // `remote` below empties `defines`.
        if (local.contains(word))
            builtIn[game::GameDictionaryDefine::FormPath(game::GameDictionaryDefine::LocalBundlePath, word)][word] =
                defines;
        remote[path][word] = std::move(defines);
    }
    bool ok = WriteTree(args["out"], "Local", builtIn);
    ok = WriteTree(args["out"], "Remote", remote) && ok;

    // The index: for each first letter, one asset of that letter's downloadable bundle.
    engine::Json index = engine::Json::object();
    // The map is ordered by path, so the first path met for a letter is the same on each run. No
    // entry is empty, because a path is added only together with a word, so begin() has a word to
    // give.
    for (const auto& [path, words] : remote) {
        const std::string letter(1, words.begin()->first[0]);
        if (!index.contains(letter)) index[letter] = path;
    }
    const std::string text = engine::JsonUtil::Dump(index);
    // The input is the plain JSON text and the result is the enciphered form that gets stored,
    // although the function's name reads the other way round.
    const std::string enciphered = game::FileUtils::Decrypt(text, game::MainPlayConfigByte::CodeKeyStr());
    ok = WriteIfChanged(args["resources"] + "/Config/DictionaryBundleInfoMap.bytes", enciphered) && ok;
    std::printf("dictgen: %zu words (%zu built in), %zu assets, %zu without a definition\n", shipped.size() - missing,
                local.size(), remote.size() + builtIn.size(), missing);
    // A failed write anywhere above still lets the other files be written, and shows up here as
    // exit status 1.
    return ok ? 0 : 1;
}
