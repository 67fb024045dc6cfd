/*
 * Connects one player's UI to the host's shared hooks, which the constructor fills with lambdas
 * holding this object and the destructor clears. Since the hooks are single slots, one bridge at a
 * time can own them. The hooks forward to the player's UISystem, and the size and frame given to
 * SetOutput shape both presented frames and screenshots.
 */
#include "engine/ui/UIHostBridge.h"

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/object/Scene.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

UIHostBridge::UIHostBridge(Player& player, std::unique_ptr<Renderer> frameRenderer, bool countFrames)
    : _player(player), _frameRenderer(std::move(frameRenderer)) {
    // The result is dropped: the call is there so that the system exists, with its layout and draw
    // hooks added, before any host hook asks for it.
    UISystem::Of(player);
    HostServices& hs = GetHostServices();
    hs.locateNode = [this](const std::string& path, bool mustBeOnTop, std::string* why) {
        return Locate(path, mustBeOnTop, why);
    };
    hs.screenshot = [this](const std::string& file) { return Screenshot(file); };
    hs.present = [this, countFrames] {
        if (!_frameRenderer && !countFrames) return false;
        // The frame's end may have destroyed what its draw list still names: collect again when the scene
        // moved since (a no-op otherwise).
        UISystem& ui = UISystem::Of(_player);
        ui.Collect();
        if (_frameRenderer) return ui.Present(*_frameRenderer);
        // The counting renderer starts at 1 by 1, and Present records at its renderer's size, so
        // it takes the current screen size each time.
        _counting.SetSize(_player.ScreenWidth(), _player.ScreenHeight());
        return ui.Present(_counting);
    };
    hs.redraw = [this] { UISystem::Of(_player).InvalidateFrame(); };
}

// The lambdas hold `this`; left in place they would run on a destroyed bridge.
UIHostBridge::~UIHostBridge() {
    HostServices& hs = GetHostServices();
    hs.locateNode = nullptr;
    hs.screenshot = nullptr;
    hs.present = nullptr;
    hs.redraw = nullptr;
}

// Checks the node, then its groups, then its place, and casts a ray only when asked to. `why` may
// be null and is written only on failure.
std::optional<Vec2> UIHostBridge::Locate(const std::string& path, bool mustBeOnTop, std::string* why) {
    auto fail = [&](const std::string& reason) -> std::optional<Vec2> {
        if (why) *why = "@" + path + " " + reason;
        return std::nullopt;
    };
    Scene& scene = _player.GetScene();
    Node* node = scene.FindActive(path);
    if (!node) return scene.Find(path) ? fail("is not active (not on screen)") : fail("names no node");
    // The groups over it, as the draw list weighs them.
    float alpha = 1;
    // Climbs from the nearest group up. One that ignores its parents still counts itself, then
    // ends the climb; alphas 0.5 and 0.4 multiply to 0.2.
    for (const Node* n = node; n; n = n->Parent()) {
        const auto* group = n->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        alpha *= group->alpha;
        if (!group->blocksRaycasts) return fail("takes no touches (its group " + n->Path() + " lets them through)");
        if (group->ignoreParentGroups) break;
    }
    // A small threshold instead of zero, because products shrink without reaching it: 0.03 under
    // 0.03 gives 0.0009 and counts as hidden.
    if (alpha <= 0.001f) return fail("is hidden (its groups' alpha is 0)");
    UISystem& ui = UISystem::Of(_player);
    std::optional<Vec2> point = ui.ScreenCentreOf(node);
    if (!point) return fail("has no place on screen");
    if (!mustBeOnTop) return point;
    // A tap goes to what is drawn on top there: it must be the node itself, a part of it, or what holds it.
    ui.RunLayout();
    std::vector<RaycastResult> hits;
    ui.RaycastAll(*point, hits);
    // With nothing hit at the point, nothing covers the node, so the point stands.
    if (hits.empty() || !hits.front().node) return point;
    const Node* top = hits.front().node;
    if (top == node || top->IsChildOf(node) || node->IsChildOf(top)) return point;
    return fail("is under " + top->Path() + ", which would take the tap");
}

void UIHostBridge::SetOutput(int width, int height, const Rect& frame) {
    _outputWidth = width;
    _outputHeight = height;
    // A frame that covers the output is stored as none. For an output of 1920 by 1080, {0, 0,
    // 1920, 1080} gives none and {656, 0, 608, 1080} is kept.
    const bool whole = frame.x == 0 && frame.y == 0 && frame.width == static_cast<float>(width) &&
                       frame.height == static_cast<float>(height);
    _frame = whole ? std::nullopt : std::optional<Rect>(frame);
    // The cast also gives null when there is no frame renderer, so both cases skip the call.
    if (auto* sdl = dynamic_cast<SdlRenderer*>(_frameRenderer.get())) sdl->SetFrame(_frame);
}

bool UIHostBridge::Screenshot(const std::string& file) {
    const bool output = _outputWidth > 0 && _outputHeight > 0;
    auto sw = SdlRenderer::Software(output ? _outputWidth : _player.ScreenWidth(),
                                    output ? _outputHeight : _player.ScreenHeight());
    if (!sw) return false;
    // The frame is in output pixels, so it has no meaning when the image falls back to the
    // screen's size.
    if (output) sw->SetFrame(_frame);
    UISystem& ui = UISystem::Of(_player);
    ui.RunLayout();
    ui.Collect();
    // Draws straight to the image instead of through Present, which leaves the last presented
    // frame and the frame count untouched.
    ui.Render(*sw);
    return sw->SavePng(file);
}

}  // namespace engine
