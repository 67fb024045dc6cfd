// Shows a UI template: uidemo TEMPLATE.json [--bundles DIR] [--headless --frames 2 --screenshot out.png]
// Sprites named by asset path ("Local/Sprite/Common/icon_coin.png") come out of the bundles in DIR (default:
// the data folder's AssetBundle), packed ones through their atlas; other sprite paths are read from the
// template's folder. Buttons report their clicks.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BundleFile.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tools/CommandLine.h"

namespace {

// Every bundle of a folder, by asset path: what the game's bundle manager serves, without its catalogue.
class BundleShelf {
public:
    void Open(const std::string& dir) {
        std::error_code ec;
        // With the error code overload, a missing folder gives no entries instead of an exception,
        // and the shelf stays empty.
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            if (e.path().extension() != ".bundle") continue;
            std::string error;
            auto file = engine::BundleFile::Open(e.path().string(), &error);
            if (!file) {
                engine::Log::Error("[UIDemo] " + e.path().string() + ": " + error);
                continue;
            }
            // The map keeps plain pointers, so it is filled before the file is moved into _files.
            // Moving the unique_ptr does not move the bundle itself, and the pointers stay valid.
            // If two bundles hold the same path, the one opened later wins.
            for (const auto& entry : file->Entries()) _byPath[std::string(entry.path)] = file.get();
            _files.push_back(std::move(file));
        }
    }
    std::shared_ptr<engine::Asset> Load(const std::string& path) {
        auto it = _byPath.find(path);
        // A path that no bundle holds gives null.
        return it == _byPath.end() ? nullptr : it->second->LoadAsset(path);
    }
    std::shared_ptr<engine::Asset> LoadAtlas(const std::string& name) {
        // Atlases are asked for by bare name, so all paths are searched for one ending in
        // "/<name>.spriteatlas". The slash keeps "icons" from matching "big_icons.spriteatlas".
        // The first match in path order is loaded.
        for (const auto& [path, file] : _byPath)
            if (path.size() > name.size() + 12 && path.ends_with("/" + name + ".spriteatlas")) return Load(path);
        return nullptr;
    }
    void Install() {
        engine::SpriteAsset::RegisterDecoders();
        // Both functions registered here capture `this` and stay registered globally, so the shelf
        // must live until DemoApp::Shutdown removes them.
        engine::Sprite::SetResolver([this](const std::string& path) -> std::shared_ptr<engine::Sprite> {
            // An asset of another type fails the cast and is treated like a missing one.
            auto asset = std::dynamic_pointer_cast<engine::SpriteAsset>(Load(path));
            return asset ? asset->GetSprite() : nullptr;
        });
        engine::SpriteAtlasManager::AddRequestHandler(
            [this](const std::string& name, const engine::SpriteAtlasManager::Callback& done) {
                // Called at once and in every case, with null if no bundle has the atlas, so the
                // requester gets an answer.
                done(LoadAtlas(name));
            });
    }

private:
    std::vector<std::unique_ptr<engine::BundleFile>> _files;
    // Points into the bundles owned by _files.
    std::map<std::string, engine::BundleFile*> _byPath;
};

// Visits the whole tree, parents first. Each call adds another listener, so it should run once per
// tree or clicks are logged twice. The name is copied into the listener, which therefore does not
// depend on the node or keep up with later renames.
void WireButtons(engine::Node* node) {
    if (auto* b = node->GetComponent<engine::Button>()) {
        std::string name = node->Name();
        b->onClick.AddListener([name] { engine::Log::Info("[UIDemo] clicked " + name); });
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) WireButtons(node->Child(i));
}

class DemoApp : public engine::HostApp {
public:
    DemoApp(std::string file, std::string bundles) : _file(std::move(file)), _bundles(std::move(bundles)) {}
    // Bundles, resolvers and the sprite root are set up before the template is parsed and
    // instantiated, so that sprite lookups made on the way can already be answered.
    void Boot(engine::Player& player) override {
        engine::Node* canvas = engine::UISystem::Of(player).CreateStandardScene();
        _shelf.Open(_bundles.empty() ? engine::Paths::Join(engine::Paths::StreamingAssetsPath(), "AssetBundle")
                                     : _bundles);
        _shelf.Install();
        engine::Sprite::SetRoot(std::filesystem::path(_file).parent_path().string());
        // Reads at most 8 MiB. If that fails, parsing is skipped and `error` stays empty, which is
        // why the message below chooses between the two reasons.
        auto text = engine::Files::ReadAll(_file, 8u << 20);
        std::string error;
        auto t = text ? engine::Template::Parse(*text, _file, &error) : nullptr;
        if (!t) {
            engine::Log::Error("[UIDemo] cannot use " + _file + ": " + (text ? error : "cannot read it"));
            // Asks the player to quit, then returns at once, since there is no template to build
            // from.
            player.RequestQuit();
            return;
        }
        if (engine::Node* root = t->Instantiate(canvas)) WireButtons(root);
    }

    void Shutdown(engine::Player&) override {
        // Undoes the global registrations made in Boot: they point at _shelf, which is destroyed
        // together with this object.
        engine::Sprite::SetResolver(nullptr);
        engine::SpriteAtlasManager::Reset();
        engine::Sprite::ClearCache();
    }

private:
    std::string _file;
    std::string _bundles;
    BundleShelf _shelf;
};

std::string Usage() {
    return "uidemo: shows a UI template. Sprites named by asset path come out of the bundles in --bundles DIR\n"
           "(default: the data folder's AssetBundle), others from the template's folder; buttons log their clicks.\n" +
           engine::HostOptions::Usage("uidemo", "TEMPLATE.json [--bundles DIR]");
}

}  // namespace

int main(int argc, char** argv) {
    // Help is tested first, because the check below would otherwise refuse --help for not being a
    // template file.
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(Usage());
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].rfind("--", 0) == 0)
        return tools::Refuse("uidemo", "the first argument is the template file", Usage());
    std::string file = args[0];
    args.erase(args.begin());
    std::string bundles;
    // Takes out --bundles with its value, so that HostOptions::Parse sees only what remains:
    // "--headless --bundles d --frames 2" becomes "--headless --frames 2". Only the first pair is
    // removed; a --bundles at the very end, with no value, stays in the list.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--bundles") {
            bundles = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) return tools::Refuse("uidemo", error, Usage());
    options->program = "uidemo";
    options->title = "uidemo: " + file;
    DemoApp app(file, bundles);
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
