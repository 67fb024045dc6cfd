#pragma once
// Sorts the particle and line renderers below its node LocalDepth above the nearest enabled canvas (each
// renderer keeps its own order inside the effect on top), and clips them to the nearest mask above, or to
// the screen canvas without one. Each renderer holds its own clip rectangle, so effects that look alike
// never clip one another. While it has a mask it is one of the UI's clippers: the clip follows the mask in
// the frame the mask moves or resizes.
#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/ui/UISystem.h"

namespace engine {
class Canvas;
class RectTransform;
class SortedDrawable;
}  // namespace engine

namespace game {

class UIParticleDepth : public engine::Component, public engine::Clipper {
    ENGINE_COMPONENT(UIParticleDepth)
public:
    // (xMin, yMin, xMax, yMax) in world units.
    using ClipVec4 = std::array<float, 4>;

    int LocalDepth() const { return _localDepth; }
    void SetLocalDepth(int depth);
    // LocalDepth plus the enclosing canvas's order, or LocalDepth alone without one.
    int Depth() const;
    // Applies the clip rectangle if it changed.
    void PerformClipping() override { SetClip(false); }
    // The clip rectangle last given to the renderers.
    ClipVec4 ClipVec() const { return _clipVec; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnCanvasGroupChanged() override { RefreshClip(); }
    void OnApplicationPause(bool paused) override;
    void LateUpdate() override;

    // Own orders of the renderers sorted so far, by renderer.
    static const std::unordered_map<const void*, int>& RenderOrders() { return RenderOrderDic(); }

private:
    static std::unordered_map<const void*, int>& RenderOrderDic();
    void FindCanvas();
    void CollectRenderers();
    void ApplyDepth();
    // Asks for FindMaskAndClip on a later frame.
    void RefreshClip();
    void FindMaskAndClip();
    void SetClip(bool force);
    void RegisterClipper();
    void UnregisterClipper();

    std::vector<engine::Handle<engine::SortedDrawable>> _renderers;
    // Renderers this component recorded an own order for, by address (the key of the shared table).
    std::vector<std::pair<engine::Handle<engine::SortedDrawable>, const void*>> _recorded;
    engine::Handle<engine::RectTransform> _maskRect;
    ClipVec4 _defaultClipVec{0, 0, 0, 0};
    ClipVec4 _clipVec{0, 0, 0, 0};
    engine::Handle<engine::Canvas> _canvas;
    int _cacheOrder = 0;
    int _localDepth = 1;
    bool _clipDue = false;
    unsigned long long _clipDueAfter = 0;
    // The UI this is a clipper of, while it is one.
    engine::UISystem* _clipHost = nullptr;
    unsigned _sceneVersion = 0;
};

}  // namespace game
