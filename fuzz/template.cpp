// Page templates come from bundles that may have been downloaded: any text must parse or be refused, and a
// template that parses must build its nodes, lay out and draw (to no pixels), and go again, without a crash.
#include "engine/assets/Template.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"
#include "engine/ui/UISystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Player* player = [] {
        engine::Log::SetEnabled(false);
        engine::Template::InstallAssetSupport();
        auto* p = new engine::Player();
        p->SetScreenSize(1080, 1920);
        engine::UISystem::Of(*p).CreateStandardScene();
        return p;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto tmpl = engine::Template::Parse(text, "UI/Fuzz/Prefab/FuzzUI.prefab", &error);
    if (!tmpl) return 0;
    engine::Node* canvas = player->GetScene().Find("Canvas");
    if (engine::Node* root = tmpl->Instantiate(canvas)) {
        player->RunFrame(1 / 60.0f);
        root->Destroy();
    }
    player->RunFrame(1 / 60.0f);
    return 0;
}
