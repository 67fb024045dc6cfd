#include "engine/ui/UIHostBridge.h"

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/object/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIHostBridge::UIHostBridge(Player& player, std::unique_ptr<Renderer> frameRenderer, bool countFrames)
    : _player(player), _frameRenderer(std::move(frameRenderer)) {
    UISystem::Of(player);
    HostServices& hs = GetHostServices();
    hs.locateNode = [this](const std::string& path) -> std::optional<Vec2> {
        Node* node = _player.GetScene().Find(path);
        if (!node) return std::nullopt;
        return UISystem::Of(_player).ScreenCentreOf(node);
    };
    hs.screenshot = [this](const std::string& file) { return Screenshot(file); };
    hs.present = [this, countFrames] {
        if (!_frameRenderer && !countFrames) return false;
        // The frame's end may have destroyed what its draw list still names: collect again when the scene
        // moved since (a no-op otherwise).
        UISystem& ui = UISystem::Of(_player);
        ui.Collect();
        if (_frameRenderer) return ui.Present(*_frameRenderer);
        _counting.SetSize(_player.ScreenWidth(), _player.ScreenHeight());
        return ui.Present(_counting);
    };
    hs.redraw = [this] { UISystem::Of(_player).InvalidateFrame(); };
}

UIHostBridge::~UIHostBridge() {
    HostServices& hs = GetHostServices();
    hs.locateNode = nullptr;
    hs.screenshot = nullptr;
    hs.present = nullptr;
    hs.redraw = nullptr;
}

bool UIHostBridge::Screenshot(const std::string& file) {
    auto sw = SdlRenderer::Software(_player.ScreenWidth(), _player.ScreenHeight());
    if (!sw) return false;
    UISystem& ui = UISystem::Of(_player);
    ui.RunLayout();
    ui.Collect();
    ui.Render(*sw);
    return sw->SavePng(file);
}

}  // namespace engine
