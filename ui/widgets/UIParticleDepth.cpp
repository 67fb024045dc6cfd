/*
 * Gives the renderers below a node their sorting order and clip rectangle. Enabling collects
 * canvas and renderers, sets the orders and asks for a mask search, which a late update carries
 * out on a later frame. Later updates watch the scene's version and the canvas's order and redo
 * what has changed. The renderers' own orders live in one table shared by all instances, and each
 * instance notes the entries it added so that it can take them out again.
 */
#include "ui/widgets/UIParticleDepth.h"

#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIParticleDepth);

namespace {
// Opposite corners are enough to give the minimum and maximum of an upright rectangle.
UIParticleDepth::ClipVec4 CornersOf(const engine::RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

template <class M>
engine::RectTransform* NearestActiveMask(engine::Node* from) {
    // Starts at the node itself and passes over masks that are switched off.
    for (engine::Node* n = from; n; n = n->Parent())
        if (auto* m = n->GetComponent<M>(); m && m->IsActiveAndEnabled())
            return n->GetComponent<engine::RectTransform>();
    return nullptr;
}
}  // namespace

std::unordered_map<const void*, int>& UIParticleDepth::RenderOrderDic() {
    // A function-local static is built on first use, so it does not depend on the order in which
    // other statics are initialised.
    static std::unordered_map<const void*, int> orders;
    return orders;
}

void UIParticleDepth::SetLocalDepth(int depth) {
    _localDepth = depth;
    ApplyDepth();
}

int UIParticleDepth::Depth() const {
    const engine::Canvas* canvas = _canvas.GetLive();
    return canvas ? _localDepth + canvas->sortingOrder : _localDepth;
}

void UIParticleDepth::FindCanvas() {
    engine::Canvas* found = nullptr;
    for (engine::Node* n = GetNode(); n && !found; n = n->Parent()) {
        if (!n->ActiveInHierarchy()) continue;
        if (auto* c = n->GetComponent<engine::Canvas>(); c && c->IsActiveAndEnabled()) found = c;
    }
    _canvas = found;
    _cacheOrder = found ? found->sortingOrder : 0;
}

void UIParticleDepth::CollectRenderers() {
    std::vector<engine::SortedDrawable*> found;
    // The flag takes in inactive children too, so a renderer that is switched on later already
    // belongs to the list.
    GetNode()->GetComponentsInChildren(found, true);
    _renderers.assign(found.begin(), found.end());
    // Renderers gone since: their addresses may be reused by new ones, which must start afresh.
    auto& orders = RenderOrderDic();
    std::erase_if(_recorded, [&orders](const auto& entry) {
        if (entry.first.Get()) return false;
        orders.erase(entry.second);
        return true;
    });
}

void UIParticleDepth::ApplyDepth() {
    auto& orders = RenderOrderDic();
    const int depth = Depth();
    for (const auto& handle : _renderers) {
        engine::SortedDrawable* r = handle.GetLive();
        if (!r) continue;
        // The recorded order keeps repeated calls from adding up. With an own order of 3, a canvas
        // at 20 and a local depth of 1, the renderer gets 24; when the canvas moves to 30 it gets
        // 34, not 31 on top of 24. The instance that adds an entry is also the one that notes it
        // for removal.
        auto [it, added] = orders.try_emplace(r, r->sortingOrder);  // its own order, recorded once
        if (added) _recorded.emplace_back(handle, r);
        r->sortingOrder = depth + it->second;
    }
}

void UIParticleDepth::FindMaskAndClip() {
    if (_renderers.empty()) return;
    // The old registration is dropped before the new search, which may find another mask or none.
    if (_maskRect.Get()) UnregisterClipper();
    _maskRect = nullptr;
    // An active Mask at any height wins over a RectMask2D, even a nearer one; the second kind is
    // looked for only when there is no Mask.
    engine::RectTransform* mask = NearestActiveMask<engine::Mask>(GetNode());
    if (!mask) mask = NearestActiveMask<engine::RectMask2D>(GetNode());
    _maskRect = mask;
    if (mask) RegisterClipper();
    SetClip(false);
}

void UIParticleDepth::RefreshClip() {
    if (!IsActiveAndEnabled() || !GetPlayer()) return;
    // Looked for a frame later (the tree settles first); a later request moves it on. A frame number rather
    // than a waiting routine: a fading group above asks every frame.
    _clipDueAfter = GetPlayer()->GetTime().frameCount;
    _clipDue = true;
}

void UIParticleDepth::RegisterClipper() {
    // The host doubles as the flag for being registered, so a second call does nothing and
    // unregistering goes to the same UI that was joined.
    if (_clipHost) return;
    _clipHost = engine::UISystem::Of(GetNode());
    if (_clipHost) _clipHost->RegisterClipper(this);
}

void UIParticleDepth::UnregisterClipper() {
    if (_clipHost) _clipHost->UnregisterClipper(this);
    _clipHost = nullptr;
}

void UIParticleDepth::SetClip(bool force) {
    if (_renderers.empty()) return;
    ClipVec4 clip;
    if (const engine::RectTransform* mask = _maskRect.GetLive()) {
        clip = CornersOf(mask);
    } else {
        // All zeros stand for a rectangle not found yet, so the search is repeated until one turns
        // up.
        if (_defaultClipVec == ClipVec4{0, 0, 0, 0}) {
            // The screen canvas's rectangle, found once.
            if (auto* scaler = GetNode()->GetComponentInParent<engine::CanvasScaler>())
                if (auto* rect = scaler->GetNode()->GetComponent<engine::RectTransform>())
                    _defaultClipVec = CornersOf(rect);
        }
        clip = _defaultClipVec;
    }
    float d2 = 0;
    // Compares the squared distance between old and new corners, so changes below about 0.00001
    // units are ignored unless forced.
    for (size_t i = 0; i < 4; ++i) d2 += (clip[i] - _clipVec[i]) * (clip[i] - _clipVec[i]);
    if (!force && d2 < 1e-10f) return;
    // Turns corners into position and size: (1, 2, 4, 6) becomes x 1, y 2, width 3, height 4.
    const engine::Rect world{clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]};
    for (const auto& handle : _renderers)
        if (engine::SortedDrawable* r = handle.GetLive()) r->clipRect = world;
    _clipVec = clip;
}

void UIParticleDepth::OnEnable() {
    // The canvas and the renderers must both be known before the depth is applied, as it adds the
    // canvas's order to each renderer's own.
    FindCanvas();
    CollectRenderers();
    ApplyDepth();
    RefreshClip();
    if (engine::Scene* scene = GetScene()) _sceneVersion = scene->Version();
}

void UIParticleDepth::OnParentChanged() {
    CollectRenderers();
    FindCanvas();
    RefreshClip();
}

void UIParticleDepth::OnApplicationPause(bool paused) {
    // Forced, because the remembered rectangle is unchanged and an ordinary call would write
    // nothing.
    if (!paused) SetClip(true);  // focus back
}

void UIParticleDepth::OnDisable() {
    // Drops a pending search as well, so none runs from a request made before the component was
    // disabled; enabling asks anew.
    _clipDue = false;
    UnregisterClipper();
    _maskRect = nullptr;
}

void UIParticleDepth::OnDestroy() {
    UnregisterClipper();
    auto& orders = RenderOrderDic();
    // Removes just the entries this instance added, since the table also serves the others.
    for (const auto& entry : _recorded) orders.erase(entry.second);
    _recorded.clear();
}

void UIParticleDepth::LateUpdate() {
    // A request made in frame 100 is served from frame 101 on.
    if (_clipDue && GetPlayer() && GetPlayer()->GetTime().frameCount > _clipDueAfter) {
        _clipDue = false;
        FindMaskAndClip();
    }
    if (engine::Scene* scene = GetScene(); scene && scene->Version() != _sceneVersion) {
        // Children added or removed, canvases switched: take the renderers and the canvas again.
        _sceneVersion = scene->Version();
        const size_t before = _renderers.size();
        const engine::Canvas* canvasBefore = _canvas.GetLive();
        const int orderBefore = _cacheOrder;
        CollectRenderers();
        FindCanvas();
        if (_renderers.size() != before || _canvas.GetLive() != canvasBefore) {
            ApplyDepth();
            RefreshClip();
            return;
        }
        // FindCanvas has just stored the new order, which would hide the change. If the canvas
        // went from 10 to 20, putting 10 back lets the check below see the difference and apply
        // the depth.
        _cacheOrder = orderBefore;  // an order change of the same canvas is seen below
    }
    const engine::Canvas* canvas = _canvas.GetLive();
    if (canvas && canvas->sortingOrder != _cacheOrder) {
        _cacheOrder = canvas->sortingOrder;
        ApplyDepth();
    }
}

}  // namespace game
