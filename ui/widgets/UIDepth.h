#pragma once
// Keeps the canvas of its node LocalDepth above the nearest enabled canvas above it, following that
// canvas when pages renumber (a dialog below closed) or the node moves.
#include "engine/object/Component.h"
#include "engine/object/Object.h"

namespace engine {
class Canvas;
}

namespace game {

class UIDepth : public engine::Component {
    ENGINE_COMPONENT(UIDepth)
public:
    int LocalDepth() const { return _localDepth; }
    // Applies at once.
    void SetLocalDepth(int depth);
    // LocalDepth plus the own canvas's order, or LocalDepth alone without a canvas.
    int Depth() const;

    void OnEnable() override;
    void OnParentChanged() override;
    void OnCanvasGroupChanged() override { Apply(); }
    void LateUpdate() override;

private:
    void FindParent();
    void Apply();

    engine::Handle<engine::Canvas> _canvas;
    engine::Handle<engine::Canvas> _parent;
    int _cacheOrder = 0;
    int _localDepth = 1;
    // The scene's version when the parent was last looked for: canvases switched on or off, nodes moved.
    unsigned _sceneVersion = 0;
};

}  // namespace game
