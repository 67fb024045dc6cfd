/*
 * Keeps a canvas's sorting order at a fixed distance from that of an enclosing canvas. Enabling or
 * reparenting searches for the enclosing canvas and applies the order at once. After that each
 * late update compares two remembered values, the scene's version and the parent's order, and does
 * further work only when one has changed.
 */
#include "ui/widgets/UIDepth.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIDepth);

namespace {
// From `from` upward over active nodes: the first canvas that is active and enabled.
engine::Canvas* EnabledCanvasFrom(engine::Node* from) {
    for (engine::Node* n = from; n; n = n->Parent()) {
        // An inactive node is passed over, not treated as the end of the search, so a canvas
        // further up can still be found.
        if (!n->ActiveInHierarchy()) continue;
        if (auto* c = n->GetComponent<engine::Canvas>(); c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}
}  // namespace

void UIDepth::SetLocalDepth(int depth) {
    _localDepth = depth;
    Apply();
}

int UIDepth::Depth() const {
    const engine::Canvas* own = _canvas.GetLive();
    return own ? _localDepth + own->sortingOrder : _localDepth;
}

void UIDepth::FindParent() {
    // The search starts at the parent, or the node's own canvas would be found and its order would
    // build on itself.
    engine::Node* parent = GetNode()->Parent();
    engine::Canvas* canvas = parent ? EnabledCanvasFrom(parent) : nullptr;
    _parent = canvas;
    _cacheOrder = canvas ? canvas->sortingOrder : 0;
    if (engine::Scene* scene = GetScene()) _sceneVersion = scene->Version();
}

void UIDepth::Apply() {
    engine::Canvas* own = _canvas.GetLive();
    // The own canvas is looked up again whenever the handle has no live one, so a canvas added
    // later is picked up by the next call.
    if (!own) {
        own = GetNode()->GetComponent<engine::Canvas>();
        _canvas = own;
    }
    if (!own) return;
    own->overrideSorting = true;
    const engine::Canvas* parent = _parent.GetLive();
    // With the parent at 10 and a local depth of 1 this gives 11; without a parent the local depth
    // is the order itself.
    own->sortingOrder = parent ? parent->sortingOrder + _localDepth : _localDepth;
}

void UIDepth::OnEnable() {
    FindParent();
    Apply();
}

void UIDepth::OnParentChanged() {
    FindParent();
    Apply();
}

void UIDepth::LateUpdate() {
    // The canvas hierarchy may have changed (a page shown or hidden, a node moved): look again.
    if (engine::Scene* scene = GetScene(); scene && scene->Version() != _sceneVersion) {
        _sceneVersion = scene->Version();
        engine::Node* parentNode = GetNode()->Parent();
        engine::Canvas* found = parentNode ? EnabledCanvasFrom(parentNode) : nullptr;
        // When the search finds the same canvas again, control falls through to the order check
        // below, since its order may have changed all the same.
        if (found != _parent.GetLive()) {
            _parent = found;
            _cacheOrder = found ? found->sortingOrder : 0;
            Apply();
            return;
        }
    }
    const engine::Canvas* parent = _parent.GetLive();
    if (parent && parent->sortingOrder != _cacheOrder) {
        _cacheOrder = parent->sortingOrder;
        Apply();
    }
}

}  // namespace game
