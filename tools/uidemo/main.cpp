// Shows a UI template: uidemo tests/fixtures/ui/demo.json [--headless --frames 2 --screenshot out.png]
// Sprites named in the template are read from the template's folder. Buttons report their clicks.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/io/Files.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tools/CommandLine.h"

namespace {

void WireButtons(engine::Node* node) {
    if (auto* b = node->GetComponent<engine::Button>()) {
        std::string name = node->Name();
        b->onClick.AddListener([name] { engine::Log::Info("[UIDemo] clicked " + name); });
    }
    for (size_t i = 0; i < node->ChildCount(); ++i) WireButtons(node->Child(i));
}

class DemoApp : public engine::HostApp {
public:
    explicit DemoApp(std::string file) : _file(std::move(file)) {}
    void Boot(engine::Player& player) override {
        engine::Node* canvas = engine::UISystem::Of(player).CreateStandardScene();
        engine::Sprite::SetRoot(std::filesystem::path(_file).parent_path().string());
        auto text = engine::Files::ReadAll(_file, 8u << 20);
        std::string error;
        auto t = text ? engine::Template::Parse(*text, _file, &error) : nullptr;
        if (!t) {
            engine::Log::Error("[UIDemo] cannot use " + _file + ": " + (text ? error : "cannot read it"));
            player.RequestQuit();
            return;
        }
        if (engine::Node* root = t->Instantiate(canvas)) WireButtons(root);
    }

private:
    std::string _file;
};

std::string Usage() {
    return "uidemo: shows a UI template with its sprites (read from the template's folder); buttons log their\n"
           "clicks.\n" +
           engine::HostOptions::Usage("uidemo", "TEMPLATE.json");
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(Usage());
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0].rfind("--", 0) == 0)
        return tools::Refuse("uidemo", "the first argument is the template file", Usage());
    std::string file = args[0];
    args.erase(args.begin());
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) return tools::Refuse("uidemo", error, Usage());
    options->program = "uidemo";
    options->title = "uidemo: " + file;
    DemoApp app(file);
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
