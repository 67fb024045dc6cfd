// wsbundle: packs the asset trees into bundles with a manifest, and lists or extracts a bundle.
//
//   wsbundle pack --out DIR [--remote-out DIR] [--settings FILE] --source ROOT [--source ROOT ...]
//   wsbundle list BUNDLE
//   wsbundle extract BUNDLE ASSET_PATH OUT_FILE
//
// Every folder under Local/ and Remote/ of a source root becomes one bundle holding that folder's files;
// later roots win for the same asset path. A "<file>.meta.json" beside a file is stored as its metadata.
// A ".spriteatlas" (JSON {"packables": [folder asset paths]}, in its metadata when the file is the atlas
// page) makes its bundle depend on those folders' bundles. Bundle names end with a hash of their content, so a changed
// bundle gets a new name.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/bundles/BundleInfo.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tools/CommandLine.h"

namespace fs = std::filesystem;
using engine::BundleFile;

namespace {

constexpr const char* kMetaSuffix = ".meta.json";

const char* kUsage =
    "usage: wsbundle pack --out DIR [--remote-out DIR] [--settings FILE] --source ROOT [--source ROOT ...]\n"
    "       wsbundle list BUNDLE\n"
    "       wsbundle extract BUNDLE ASSET_PATH OUT_FILE\n"
    "\n"
    "  pack      every folder under Local/ and Remote/ of the source roots becomes one bundle, with the\n"
    "            manifest beside them in --out (remote-only bundles in --remote-out); later roots win\n"
    "  list      the asset paths a bundle holds, with their sizes\n"
    "  extract   writes one asset of a bundle to OUT_FILE\n"
    "  --settings FILE   the bundle settings (remote-only and manual-only folders, bundle version)\n"
    "  -h, --help        this text\n";

int Refuse(const std::string& why) {
    return tools::Refuse("wsbundle", why, kUsage);
}

// One file to pack: its path below the source root, which names it inside the bundle, and where
// its bytes lie on disk.
struct Source {
    std::string assetPath;
    fs::path file;
};

// One future bundle, filled in two stages: the scan sets the folder, the files and the folders it
// depends on, and the naming loop sets the name and the bytes.
struct Group {
    std::string folder;  // asset path of the folder
    std::vector<Source> files;
    // A set, so a folder named by several atlases counts once and the dependencies come in a
    // steady order, as content that is hashed must.
    std::set<std::string> depFolders;
    std::string name;
    std::string bytes;
};

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The readable front part of a bundle's file name: "Local/UI/Main Menu" becomes
// "local_ui_main_menu". Characters outside ASCII stay as they are.
std::string GroupName(const std::string& folder) {
    std::string out;
    for (char c : folder) {
        if (c == '/' || c == ' ' || c == '.')
            out.push_back('_');
        else if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else
            out.push_back(c);
    }
    return out;
}

bool InFolders(const std::string& assetPath, const std::vector<std::string>& folders) {
    // The added slash limits the match to whole folder names: "Local/UI" covers "Local/UI/Icons"
    // but not "Local/UIExtra".
    for (const auto& f : folders)
        if (assetPath == f || assetPath.rfind(f + "/", 0) == 0) return true;
    return false;
}

// A missing key or a value that is no list gives an empty result, and entries that are not strings
// are passed over, so these settings are optional.
std::vector<std::string> ReadStringList(const engine::Json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Writes only when the content differs, so an unchanged build touches nothing.
bool WriteIfChanged(const fs::path& path, const std::string& data) {
    // A file that cannot be read counts as changed and is written.
    auto old = engine::Files::ReadAll(path.string());
    if (old && *old == data) return true;
    return engine::Files::WriteAll(path.string(), data);
}

// Make's form, which the build reads to run the packer again only when one of these changed since `target`
// (the build's stamp of this run) was made.
bool WriteDepfile(const std::string& path, const std::string& target, std::vector<std::string> inputs,
                  const std::vector<std::string>& watched) {
    for (const auto& dir : watched) {
        std::error_code ec;
        // A watched folder that does not exist is left out rather than failing the run.
        if (!fs::is_directory(dir, ec)) continue;
        // The folder is listed along with its contents, since adding or deleting a file changes
        // the time of the folder and not of the files that were there before.
        inputs.push_back(dir);
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            inputs.push_back(it->path().string());
    }
    auto escape = [](const std::string& p) {
        std::string e;
        for (char c : p) {
            if (c == ' ' || c == '#' || c == '\\') e += '\\';
            if (c == '$') e += '$';
            e += c;
        }
        return e;
    };
    std::string text = escape(target) + ":";
    // One input to a line, each line carried on by a backslash at the end of the one before.
    for (const auto& in : inputs) text += " \\\n  " + escape(in);
    text += "\n";
    return engine::Files::WriteAll(path, text);
}

// Works in stages: options and settings, the scan of the roots, one group per folder, then naming
// and building every bundle in memory. The output folders are touched only after that, so an
// unreadable asset, a bad atlas or a cycle leaves the earlier build as it was.
int Pack(const std::vector<std::string>& args) {
    std::string out, remoteOut, settingsPath, depfile, stamp;
    std::vector<std::string> roots, watched;
    // Options come in pairs of name and value, hence the step of two. A new option must take a
    // value too, and must be added to the list of known names below.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& a = args[i];
        // Checked before the value is looked for, so the last branch further down can only be
        // --source.
        if (a != "--out" && a != "--remote-out" && a != "--settings" && a != "--source" && a != "--depfile" &&
            a != "--stamp" && a != "--watch")
            return Refuse("unknown option '" + a + "'");
        if (i + 1 >= args.size()) return Refuse(a + " needs a value");
        if (a == "--out")
            out = args[i + 1];
        else if (a == "--remote-out")
            remoteOut = args[i + 1];
        else if (a == "--settings")
            settingsPath = args[i + 1];
        else if (a == "--depfile")
            depfile = args[i + 1];
        else if (a == "--stamp")
            stamp = args[i + 1];
        else if (a == "--watch")
            watched.push_back(args[i + 1]);
        else
            roots.push_back(args[i + 1]);
    }
    if (out.empty() || roots.empty()) return Refuse("pack needs --out and at least one --source");
    engine::Json settings = engine::Json::object();
    if (!settingsPath.empty()) {
        auto text = engine::Files::ReadAll(settingsPath);
        auto parsed = text ? engine::JsonUtil::ParseBounded(*text) : std::nullopt;
        // A settings file that was named must be readable and hold an object. Without --settings
        // the empty object stands and the defaults below apply.
        if (!parsed || !parsed->is_object()) {
            std::fprintf(stderr, "wsbundle: cannot read settings %s\n", settingsPath.c_str());
            return 1;
        }
        settings = *parsed;
    }
    auto remoteOnly = ReadStringList(settings, "RemoteOnlyFolders");
    auto manualOnly = ReadStringList(settings, "ManualOnlyFolders");
    game::BundleManifest manifest;
    manifest.BundleVersion = "0.1.0";
    manifest.BundleCode = 1;
    manifest.MinAppVersion = "0.1.0";
    // Each of the three values is replaced only if the settings have it; the others keep their
    // defaults.
    if (auto a = settings.find("Android"); a != settings.end() && a->is_object()) {
        manifest.BundleVersion = a->value("BundleVersion", manifest.BundleVersion);
        manifest.BundleCode = a->value("BundleCode", manifest.BundleCode);
        manifest.MinAppVersion = a->value("MinAppVersion", manifest.MinAppVersion);
    }

    // Everything read, for the build's dependency file.
    std::vector<std::string> inputs;
    if (!settingsPath.empty()) inputs.push_back(settingsPath);
    // Asset path -> file; later roots override earlier ones.
    std::map<std::string, fs::path> files;
    // Roots are taken in command-line order, and this order decides which file wins.
    for (const auto& root : roots) {
        for (const char* top : {"Local", "Remote"}) {
            fs::path base = fs::path(root) / top;
            std::error_code ec;
            // A root may have only one of the two folders, or neither.
            if (!fs::is_directory(base, ec)) continue;
            inputs.push_back(base.string());
            for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec)) {
                inputs.push_back(it->path().string());  // folders too: a file added or removed shows there
                if (!it->is_regular_file()) continue;
                // Relative to the root, with forward slashes, so the same asset has the same key
                // under each root: "Local/UI/a.png".
                std::string rel = fs::relative(it->path(), root).generic_string();
                // Metadata files are not assets of their own and are read later beside their
                // asset. They were noted as inputs above, so a change to one still runs the packer
                // again.
                if (EndsWith(rel, kMetaSuffix)) continue;
                // Replaces the file of an earlier root. Its metadata is then looked for beside the
                // winning file, so an earlier root's metadata is not mixed in.
                files[rel] = it->path();
            }
        }
    }
    std::map<std::string, Group> groups;
    for (const auto& [assetPath, file] : files) {
        // There is always a slash, since each path starts with Local/ or Remote/. Only the file's
        // own folder counts: "Local/UI/a.png" and "Local/UI/Icons/b.png" go into two bundles.
        std::string folder = assetPath.substr(0, assetPath.rfind('/'));
        Group& g = groups[folder];
        g.folder = folder;
        g.files.push_back({assetPath, file});
        if (EndsWith(assetPath, ".spriteatlas")) {
            // The sprite table (with the packed folders) is the atlas's metadata when its data is the page.
            fs::path meta = file;
            meta += kMetaSuffix;
            // Without a metadata file the atlas file itself must be the JSON.
            auto text = engine::Files::ReadAll(fs::exists(meta) ? meta.string() : file.string());
            auto json = text ? engine::JsonUtil::ParseBounded(*text) : std::nullopt;
            if (!json || !json->is_object()) {
                std::fprintf(stderr, "wsbundle: sprite atlas %s is not JSON\n", assetPath.c_str());
                return 1;
            }
            for (auto& p : ReadStringList(*json, "packables")) g.depFolders.insert(p);
        }
    }
    // Names depend on content, which holds the dependencies' names: name the dependencies first.
    std::set<std::string> named;
    // Each pass names the groups whose dependencies all have names. If "A" packs "B", the first
    // pass skips A and names B, and the second names A.
    for (size_t pass = 0; named.size() < groups.size(); ++pass) {
        // Without a cycle each pass names at least one group, so as many passes as there are
        // groups are enough; needing more proves a cycle. An atlas that packs its own folder
        // counts as one.
        if (pass > groups.size()) {
            std::fprintf(stderr, "wsbundle: bundle dependencies form a cycle\n");
            return 1;
        }
        for (auto& [folder, g] : groups) {
            if (named.count(folder)) continue;
            bool ready = true;
            std::vector<std::string> deps;
            for (const auto& d : g.depFolders) {
                auto dg = groups.find(d);
                // Packed folders must match a group's path exactly, so a folder that holds only
                // subfolders, and no files itself, is missing too.
                if (dg == groups.end()) {
                    std::fprintf(stderr, "wsbundle: %s packs missing folder %s\n", folder.c_str(), d.c_str());
                    return 1;
                }
                // The loop goes on after this, so a missing folder among the later dependencies is
                // still reported.
                if (!named.count(d))
                    ready = false;
                else
                    deps.push_back(dg->second.name);
            }
            if (!ready) continue;
            // The contents of this bundle, not the outer list of the same name that feeds the
            // dependency file.
            std::vector<BundleFile::Input> inputs;
            for (const auto& s : g.files) {
                BundleFile::Input in;
                in.path = s.assetPath;
                in.kind = engine::AssetKindForPath(s.assetPath);
                auto data = engine::Files::ReadAll(s.file.string());
                if (!data) {
                    std::fprintf(stderr, "wsbundle: cannot read %s\n", s.file.string().c_str());
                    return 1;
                }
                in.data = std::move(*data);
                fs::path meta = s.file;
                meta += kMetaSuffix;
                // Metadata is optional: without the file the field keeps its initial value.
                if (auto m = engine::Files::ReadAll(meta.string())) in.meta = std::move(*m);
                inputs.push_back(std::move(in));
            }
            // The dependencies' names go into the bytes that are hashed. A changed icon folder
            // thus renames its own bundle and then each atlas bundle that packs it.
            g.bytes = BundleFile::Write(deps, inputs);
            // 64 bits make 16 hexadecimal digits, and the last place is for the terminating zero.
            char hash[17];
            std::snprintf(hash, sizeof(hash), "%016llx", static_cast<unsigned long long>(BundleFile::Hash(g.bytes)));
            // The file name carries the first 12 digits only, while the manifest keeps all 16.
            g.name = GroupName(folder) + "_" + std::string(hash, 12) + ".bundle";
            game::BundleInfo info;
            info.BundleName = g.name;
            info.Size = static_cast<int32_t>(g.bytes.size());
            info.Hash = hash;
            info.IsRemoteOnly = InFolders(folder, remoteOnly);
            info.IsManualOnly = InFolders(folder, manualOnly);
            info.Dependencies = deps;
            for (const auto& s : g.files) info.Addressables.push_back(s.assetPath);
            // Added in the order of naming, so in the manifest a bundle comes after the bundles it
            // depends on.
            manifest.BundleInfos.push_back(std::move(info));
            named.insert(folder);
        }
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (!remoteOut.empty()) fs::create_directories(remoteOut, ec);
    std::set<std::string> packaged, all;
    // The manifest's order differs from that of the groups, so the bytes are found again by bundle
    // name. Each name came from a group, so the search always finds one.
    for (const auto& info : manifest.BundleInfos) {
        const Group* g = nullptr;
        for (const auto& [f, gr] : groups)
            if (gr.name == info.BundleName) g = &gr;
        all.insert(info.BundleName);
        // A remote-only bundle stays out of --out but is listed in the manifest there. Without
        // --remote-out it is not written at all.
        if (!info.IsRemoteOnly) {
            packaged.insert(info.BundleName);
            if (!WriteIfChanged(fs::path(out) / info.BundleName, g->bytes)) return 1;
        }
        // The remote folder receives every bundle, the packaged ones included.
        if (!remoteOut.empty() && !WriteIfChanged(fs::path(remoteOut) / info.BundleName, g->bytes)) return 1;
    }
    std::string text = manifest.ToText();
    // Written after the bundles it names. If one of them cannot be written, the old manifest
    // stays, and its bundles are still there because the sweep comes last.
    if (!WriteIfChanged(fs::path(out) / "manifest.json", text)) return 1;
    if (!remoteOut.empty() && !WriteIfChanged(fs::path(remoteOut) / "manifest.json", text)) return 1;
    // Old bundles of earlier builds would pile up under their old names.
    auto sweep = [](const std::string& dir, const std::set<std::string>& keep) {
        std::error_code e;
        for (auto& entry : fs::directory_iterator(dir, e))
            if (EndsWith(entry.path().filename().string(), ".bundle") && !keep.count(entry.path().filename().string()))
                fs::remove(entry.path(), e);
    };
    // Keeps only the packaged bundles, so --out and --remote-out must be different folders, or
    // this would delete the remote-only ones.
    sweep(out, packaged);
    if (!remoteOut.empty()) sweep(remoteOut, all);
    std::printf("wsbundle: %zu bundles (%zu packaged), %zu assets\n", manifest.BundleInfos.size(), packaged.size(),
                files.size());
    // Without --stamp the dependency file is its own target. It is written last, so a run that
    // failed earlier leaves the previous one in place.
    if (!depfile.empty() && !WriteDepfile(depfile, stamp.empty() ? depfile : stamp, inputs, watched)) {
        std::fprintf(stderr, "wsbundle: cannot write %s\n", depfile.c_str());
        return 1;
    }
    return 0;
}

// Prints the dependencies and entries before checking the data, so a damaged bundle that still
// opens shows its listing and then ends with an error.
int List(const std::string& bundlePath) {
    std::string error;
    auto file = BundleFile::Open(bundlePath, &error);
    if (!file) {
        std::fprintf(stderr, "wsbundle: %s: %s\n", bundlePath.c_str(), error.c_str());
        return 1;
    }
    for (const auto& d : file->Dependencies()) std::printf("depends %s\n", d.c_str());
    // The path is printed with its length, so it need not end in a zero byte.
    for (const auto& e : file->Entries())
        std::printf("%-8s %10llu %.*s\n", std::string(engine::AssetKindName(e.kind)).c_str(),
                    static_cast<unsigned long long>(e.size), static_cast<int>(e.path.size()), e.path.data());
    // A listing also checks every asset's bytes, which opening the bundle leaves to each asset's first read.
    if (!file->VerifyAll(&error)) {
        std::fprintf(stderr, "wsbundle: %s: %s\n", bundlePath.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int Extract(const std::string& bundlePath, const std::string& assetPath, const std::string& outFile) {
    std::string error;
    auto file = BundleFile::Open(bundlePath, &error);
    if (!file) {
        std::fprintf(stderr, "wsbundle: %s: %s\n", bundlePath.c_str(), error.c_str());
        return 1;
    }
    // Asked separately, so that a wrong asset path and an asset that cannot be read give different
    // messages.
    if (!file->Contains(assetPath)) {
        std::fprintf(stderr, "wsbundle: %s holds no asset %s\n", bundlePath.c_str(), assetPath.c_str());
        return 1;
    }
    auto data = file->Data(assetPath, &error);
    if (!data) {
        std::fprintf(stderr, "wsbundle: %s: %s: %s\n", bundlePath.c_str(), assetPath.c_str(), error.c_str());
        return 1;
    }
    // Reached only with the asset's data in hand, so a failed read does not touch an existing
    // output file.
    if (!engine::Files::WriteAll(outFile, *data)) {
        std::fprintf(stderr, "wsbundle: cannot write %s\n", outFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Refuse("a command is needed: pack, list or extract");
    std::string cmd = args[0];
    // The command is taken off, so each one sees only its own arguments and Pack's pairs start at
    // index 0.
    args.erase(args.begin());
    if (cmd == "pack") return Pack(args);
    // The exact count is checked here, which lets List and Extract take their arguments as given.
    if (cmd == "list") return args.size() == 1 ? List(args[0]) : Refuse("list takes one bundle file");
    if (cmd == "extract")
        return args.size() == 3 ? Extract(args[0], args[1], args[2])
                                : Refuse("extract takes a bundle file, an asset path and an output file");
    return Refuse("unknown command '" + cmd + "'");
}
