/*
 * Lays out the UI, flattens the node tree into one sorted draw list, and both draws and hit-tests
 * from that list, so that a hit agrees with what is on top. In the late hooks RunLayout settles
 * the rectangles, then Collect builds the list through Visit, and Present draws it when a renderer
 * is set. Layout has to come first, since mask clips are worked out from the rectangles while
 * collecting. Two shortcuts save work: Collect keeps its list while versions, screen size and
 * StateHash agree, and Present skips a frame equal to the last one shown.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "engine/assets/Template.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Copies the float's bits so that signatures compare exactly; 0.0 and -0.0 count as different.
uint64_t LayoutController::Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Marked dirty because the signature may be the same as before the controller was disabled, and it
// is to be laid out again all the same.
void LayoutController::OnEnable() {
    _dirty = true;
    if (auto* ui = UISystem::Of(GetNode())) ui->AddLayoutController(this);
}
void LayoutController::OnDisable() {
    if (auto* ui = UISystem::Of(GetNode())) ui->RemoveLayoutController(this);
}

UISystem::UISystem(Player& player) : _player(player) {
    Template::InstallAssetSupport();
    _layoutHook = player.AddLateHook(hook_order::kLayout, [this] { RunLayout(); });
    // The list is collected even without a renderer set here, as a host may present it through its
    // own.
    _drawHook = player.AddLateHook(hook_order::kDraw, [this] {
        Collect();
        if (_renderer) Present(*_renderer);
    });
}

// Both hooks capture `this`, so they have to leave the player before the system goes.
UISystem::~UISystem() {
    _player.RemoveLateHook(_layoutHook);
    _player.RemoveLateHook(_drawHook);
}

// Null when the node, its scene or the scene's player is missing, so callers test the result
// before using it.
UISystem* UISystem::Of(const Node* node) {
    if (!node || !node->GetScene() || !node->GetScene()->GetPlayer()) return nullptr;
    return &Of(*node->GetScene()->GetPlayer());
}

ScreenMapping UISystem::Mapping() const {
    return ScreenMapping::For(Camera::MainOf(&_player), _player.ScreenWidth(), _player.ScreenHeight());
}

// A controller added twice is kept once; a second entry would be measured and applied twice in
// each round.
void UISystem::AddLayoutController(LayoutController* c) {
    if (std::find(_layoutControllers.begin(), _layoutControllers.end(), c) == _layoutControllers.end())
        _layoutControllers.push_back(c);
}
// Removal keeps the others in order, so a list sorted by depth stays sorted.
void UISystem::RemoveLayoutController(LayoutController* c) {
    _layoutControllers.erase(std::remove(_layoutControllers.begin(), _layoutControllers.end(), c),
                             _layoutControllers.end());
}

// Goes from the outside in: cameras and root canvases fit the screen, then layout groups work
// inside those rectangles. Clippers come last because they need the final positions.
void UISystem::RunLayout() {
    // The enabled cameras and canvases keep lists of themselves: the roots' ones are taken from there
    // rather than searched for among every root's components each frame.
    for (Camera* cam : Camera::AllEnabled())
        if (!cam->IsDestroyed() && cam->GetPlayer() == &_player && !cam->GetNode()->Parent()) cam->FitToScreen();
    const auto& canvases = Canvas::AllEnabled();
    // Index loop: a placement may add a rect transform, and with it nothing else, but stay safe.
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* canvas = canvases[i];
        // Canvases with a parent are passed over: the screen's size is given to root canvases
        // alone.
        if (!canvas->IsDestroyed() && canvas->GetPlayer() == &_player && !canvas->GetNode()->Parent())
            canvas->UpdateRootPlacement(_player.ScreenWidth(), _player.ScreenHeight());
    }
    RunLayoutControllers();
    TellGroupChanges();
    // Index loop: a clipper may register another while it clips.
    for (size_t i = 0; i < _clippers.size(); ++i) _clippers[i]->PerformClipping();
}

void UISystem::TellGroupChanges() {
    const auto& groups = CanvasGroup::AllEnabled();
    for (size_t i = 0; i < groups.size(); ++i) {
        CanvasGroup* g = groups[i];
        // TakeChange stands last in the test, so it is asked of live groups of this player alone;
        // a change on another player's group is left for that player's system.
        if (g->IsDestroyed() || g->GetPlayer() != &_player || !g->TakeChange()) continue;
        CanvasGroup::TellBelow(g->GetNode());
    }
}

void UISystem::RegisterClipper(Clipper* c) {
    if (c && !IsClipper(c)) _clippers.push_back(c);
}
void UISystem::UnregisterClipper(Clipper* c) {
    _clippers.erase(std::remove(_clippers.begin(), _clippers.end(), c), _clippers.end());
}
bool UISystem::IsClipper(const Clipper* c) const {
    return std::find(_clippers.begin(), _clippers.end(), c) != _clippers.end();
}

// Lays out the controllers whose inputs changed, together with the controllers above them, and
// repeats until nothing changes or four rounds have run. What still differs after the fourth is
// found by its signature on the next call.
void UISystem::RunLayoutControllers() {
    if (_layoutControllers.empty()) return;
    for (LayoutController* c : _layoutControllers) {
        // A root's controller has depth 0, one on its grandchild 2. Counted afresh on each call
        // because a node may have been moved under another parent.
        int d = 0;
        for (Node* n = c->GetNode()->Parent(); n; n = n->Parent()) ++d;
        c->_depth = d;
    }
    // At equal depth self controllers come first. They then apply their own size before the others
    // at that depth apply theirs, and in the reversed calculation passes they measure after them.
    auto byDepth = [](const LayoutController* a, const LayoutController* b) {
        if (a->_depth != b->_depth) return a->_depth < b->_depth;
        return a->IsSelfController() && !b->IsSelfController();
    };
    // Sorted only when a controller came, went or moved: a stable sort of a sorted list changes nothing,
    // and it allocates.
    if (!std::is_sorted(_layoutControllers.begin(), _layoutControllers.end(), byDepth))
        std::stable_sort(_layoutControllers.begin(), _layoutControllers.end(), byDepth);
    // A few rounds: a parent group resizing a child group makes the child's signature move.
    std::vector<LayoutController*>& dirty = _dirtyControllers;
    for (int round = 0; round < 4; ++round) {
        dirty.clear();
        for (LayoutController* c : _layoutControllers) {
            // An inactive controller keeps its dirty flag, so its layout is done once it is active
            // again.
            if (!c->IsActiveAndEnabled()) continue;
            uint64_t sig = c->LayoutSignature();
            if (c->_dirty || sig != c->_signature) dirty.push_back(c);
        }
        if (dirty.empty()) return;
        // A changed child changes what its ancestors' groups measure.
        for (LayoutController* c : _layoutControllers) {
            if (!c->IsActiveAndEnabled() || std::find(dirty.begin(), dirty.end(), c) != dirty.end()) continue;
            for (LayoutController* d : dirty)
                if (d->GetNode()->IsChildOf(c->GetNode())) {
                    // The break has to follow at once: push_back may move the storage of `dirty`,
                    // and with it the iterators of this inner loop.
                    dirty.push_back(c);
                    break;
                }
        }
        // The ancestors were appended at the end, behind deeper controllers, so the order has to
        // be restored before the passes rely on it.
        if (!std::is_sorted(dirty.begin(), dirty.end(), byDepth)) std::stable_sort(dirty.begin(), dirty.end(), byDepth);
        // Calculation bottom-up, application top-down, horizontal before vertical.
        for (auto it = dirty.rbegin(); it != dirty.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
        for (LayoutController* c : dirty) c->SetLayoutHorizontal();
        // Heights are measured only now because they can depend on the widths just set, as with
        // wrapped text.
        for (auto it = dirty.rbegin(); it != dirty.rend(); ++it) (*it)->CalculateLayoutInputVertical();
        for (LayoutController* c : dirty) c->SetLayoutVertical();
        // Signatures are taken after all sizes are applied, so that what this round itself wrote
        // does not count as a change in the next.
        for (LayoutController* c : dirty) {
            c->_dirty = false;
            c->_signature = c->LayoutSignature();
        }
    }
}

// Batches are reused from build to build: _batchCount says how many are in use, and clearing the
// items keeps their memory. An index is returned, not a reference, since growing the vector may
// move the batches.
int UISystem::NewBatch(int layer, int order) {
    if (_batchCount == _batches.size()) _batches.emplace_back();
    Batch& b = _batches[_batchCount];
    b.layer = layer;
    b.order = order;
    b.sequence = static_cast<int>(_batchCount);
    b.items.clear();
    return static_cast<int>(_batchCount++);
}

// Gives the upright box around the node's four transformed corners, so a rotated node gets a box
// larger than itself: a square of 100 pixels turned by 45 degrees gives about 141 each way.
std::optional<Rect> UISystem::ScreenRectOf(const Node* node, float padL, float padB, float padR, float padT) const {
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    Rect r = rt->rect();
    // Padding moves the edges inwards and negative padding moves them out. The size stops at 0:
    // width 100 with 60 and 50 gives 0, not -10.
    r = {r.x + padL, r.y + padB, std::max(0.0f, r.width - padL - padR), std::max(0.0f, r.height - padB - padT)};
    ScreenMapping m = Mapping();
    Vec2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : pts) {
        Vec2 s = m.WorldToScreen(node->TransformPoint(p));
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {
// No rectangle means no limit, so the other one is returned. Rectangles that do not meet give an
// empty one, not none, which would switch clipping off: 0 to 10 against 20 to 30 gives x 20 and
// width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (!a) return b;
    if (!b) return a;
    float x0 = std::max(a->xMin(), b->xMin()), y0 = std::max(a->yMin(), b->yMin());
    float x1 = std::min(a->xMax(), b->xMax()), y1 = std::min(a->yMax(), b->yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// `walk` is taken by value, so what a node changes reaches its own children and not its siblings.
// An inactive node ends the descent for everything below it.
void UISystem::Visit(Node* node, Walk walk) {
    if (!node->ActiveInHierarchy()) return;
    // Node-level state first: canvas, group, masks; they apply to the node's own graphic and below.
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* rectMask = nullptr;
    Mask* mask = nullptr;
    bool raycaster = false;
    // Each class names its role: no type tests.
    bool drawables = false;
    // The first live component of each kind counts. The role bits decide which static_cast is
    // valid, so a class has to report the role that matches its type.
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        const uint8_t role = c->UiRole();
        if (!role || c->IsDestroyed()) continue;
        if (role & ui_role::Drawable) {
            drawables = true;
        } else if (role & ui_role::Canvas) {
            if (!canvas) canvas = static_cast<Canvas*>(c);
        } else if (role & ui_role::CanvasGroup) {
            if (!group) group = static_cast<CanvasGroup*>(c);
        } else if (role & ui_role::RectMask) {
            if (!rectMask) rectMask = static_cast<RectMask2D*>(c);
        } else if (role & ui_role::Mask) {
            if (!mask) mask = static_cast<Mask*>(c);
        } else if (role & ui_role::Raycaster) {
            if (c->Enabled()) raycaster = true;
        }
    }
    // Recorded whether enabled or not, and before a disabled canvas returns, so that StateHash
    // watches their fields in either case.
    if (canvas) _stateSources.push_back({canvas, SourceKind::Canvas});
    if (group) _stateSources.push_back({group, SourceKind::Group});
    if (rectMask) _stateSources.push_back({rectMask, SourceKind::RectMask, node->GetComponent<RectTransform>()});
    if (mask) _stateSources.push_back({mask, SourceKind::Mask, node->GetComponent<RectTransform>()});
    if (canvas) {
        if (!canvas->Enabled()) return;  // draws nothing and takes no hits
        // A nested canvas without overrideSorting goes on in its parent's batch and so keeps its
        // place in tree order; otherwise it starts a batch to be sorted by its own layer and
        // order.
        bool ownBatch = walk.canvas == nullptr || canvas->overrideSorting;
        if (ownBatch) walk.batch = NewBatch(canvas->SortingLayerValue(), canvas->sortingOrder);
        walk.canvas = canvas;
        // Replaced, not inherited: a nested canvas without an enabled raycaster of its own takes
        // no hits, even below one that has it.
        walk.raycastable = raycaster;
    }
    if (group && group->Enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group ignoring
        // its parents starts again from its own 0.5. The two flags follow the same pattern with a
        // logical and.
        walk.alpha = group->ignoreParentGroups ? group->alpha : walk.alpha * group->alpha;
        walk.blocks = group->ignoreParentGroups ? group->blocksRaycasts : walk.blocks && group->blocksRaycasts;
        walk.interactable = group->ignoreParentGroups ? group->interactable : walk.interactable && group->interactable;
    }
    // The node's own graphics are clipped by the masks above it; its own masks narrow the clip for
    // its children, further down.
    std::optional<Rect> ownClip = walk.clip;
    for (size_t i = 0; drawables && i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        const uint8_t role = c->UiRole();
        if (!(role & ui_role::Drawable) || c->IsDestroyed() || !c->Enabled()) continue;
        auto* d = static_cast<Drawable*>(c);
        DrawItem item;
        item.drawable = d;
        item.graphic = role & ui_role::Graphic ? static_cast<Graphic*>(d) : nullptr;
        item.sorted = role & ui_role::SortedDrawable ? static_cast<SortedDrawable*>(d) : nullptr;
        item.canvas = walk.canvas;
        item.clip = ownClip;
        item.alpha = walk.alpha;
        item.blocksRaycasts = walk.blocks;
        item.interactable = walk.interactable;
        item.raycastable = walk.raycastable;
        // A hidden mask graphic stays in the list: Render skips it, but RaycastAll can still hit
        // it.
        item.hiddenMaskGraphic = mask && mask->Enabled() && !mask->showMaskGraphic && item.graphic;
        int batch = walk.batch;
        // A drawable with its own sorting gets a batch to itself and is drawn even without a
        // canvas above.
        if (d->HasOwnSorting()) {
            batch = NewBatch(d->OwnSortingLayerValue(), d->OwnSortingOrder());
            _stateSources.push_back({d, SourceKind::SortedDrawable, nullptr, d});
        } else if (!walk.canvas)
            continue;  // UI graphics draw only inside a canvas
        _batches[batch].items.push_back(item);
    }
    if (rectMask && rectMask->Enabled())
        walk.clip = Intersect(walk.clip, ScreenRectOf(node, rectMask->paddingLeft, rectMask->paddingBottom,
                                                      rectMask->paddingRight, rectMask->paddingTop));
    // Clips to the box around the node's rectangle, not to the shape of the mask's graphic.
    if (mask && mask->Enabled()) walk.clip = Intersect(walk.clip, ScreenRectOf(node));
    // Children come after the node's own items, so within a batch they are drawn over it.
    for (size_t i = 0; i < node->ChildCount(); ++i) Visit(node->Child(i), walk);
}

// Hashes the state behind the current list in the order it was visited, so that Collect can notice
// a field written directly. Visit and this switch belong together: a new field that shapes the
// list needs a place here.
uint64_t UISystem::StateHash() const {
    uint64_t h = 0xcbf29ce484222325ULL;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    auto bits = [](float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<uint64_t>(u);
    };
    // Mask clips are in screen pixels.
    const ScreenMapping m = Mapping();
    mix(bits(m.pixelsPerUnit) ^ bits(m.worldOrigin.x) << 21 ^ bits(m.worldOrigin.y) << 42);
    for (const StateSource& source : _stateSources) {
        Component* c = source.handle.Get();
        // A source destroyed since the build changes the hash, so the list is built again without
        // it. The handle is tested before any pointer stored beside it is used.
        if (!c) {
            mix(0xdead);
            continue;
        }
        switch (source.kind) {
            case SourceKind::Canvas: {
                auto* cv = static_cast<Canvas*>(c);
                // Going through 32 bits keeps a negative order from spreading its sign over the
                // upper half: order -1 with the override set mixes 0x1FFFFFFFF.
                mix(static_cast<uint64_t>(static_cast<uint32_t>(cv->sortingOrder)) << 1 | cv->overrideSorting);
                mix(std::hash<std::string>{}(cv->sortingLayerName));
                break;
            }
            case SourceKind::Group: {
                auto* g = static_cast<CanvasGroup*>(c);
                // The shift frees the three lowest bits for the flags, so alpha and flags do not
                // overlap.
                mix(bits(g->alpha) << 3 | g->interactable << 2 | g->blocksRaycasts << 1 | g->ignoreParentGroups);
                break;
            }
            case SourceKind::RectMask: {
                auto* m = static_cast<RectMask2D*>(c);
                mix(bits(m->paddingLeft) ^ bits(m->paddingRight) << 7 ^ bits(m->paddingTop) << 14 ^
                    bits(m->paddingBottom) << 21);
                // A mask's clip follows its rectangle and where it is on screen: a moved node changes the
                // draw list only here.
                if (source.rect)
                    mix(source.rect->RectVersion() ^ uint64_t(source.rect->GetNode()->TransformVersion()) << 32);
                break;
            }
            case SourceKind::Mask:
                mix(static_cast<Mask*>(c)->showMaskGraphic);
                if (source.rect)
                    mix(source.rect->RectVersion() ^ uint64_t(source.rect->GetNode()->TransformVersion()) << 32);
                break;
            case SourceKind::SortedDrawable:
                mix(static_cast<uint64_t>(static_cast<uint32_t>(source.drawable->OwnSortingLayerValue())) << 32 ^
                    static_cast<uint32_t>(source.drawable->OwnSortingOrder()));
                break;
        }
    }
    return h;
}

void UISystem::Collect() {
    Scene& scene = _player.GetScene();
    // The cheap comparisons come first; StateHash walks all the recorded sources and runs only
    // when the others agree.
    if (_collected && scene.Version() == _collectedVersion && _collectedW == _player.ScreenWidth() &&
        _collectedH == _player.ScreenHeight() && StateHash() == _collectedState)
        return;
    ++_builds;
    _stateSources.clear();
    _batchCount = 0;
    for (size_t i = 0; i < scene.RootCount(); ++i) Visit(scene.Root(i), Walk{});
    // Sorts indices so that the batches and their item vectors stay where they are. Batches of
    // layer and order (0, 5), (1, 0) and (0, 5) come out as 0, 2, 1.
    _batchOrder.resize(_batchCount);
    for (size_t i = 0; i < _batchCount; ++i) _batchOrder[i] = static_cast<int>(i);
    // Ties keep tree order through the index; a plain sort needs no scratch buffer, so a moving screen
    // rebuilds its draw list without touching the heap.
    std::sort(_batchOrder.begin(), _batchOrder.end(), [this](int a, int b) {
        const Batch& x = _batches[a];
        const Batch& y = _batches[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return a < b;
    });
    _items.clear();
    for (int b : _batchOrder)
        for (const DrawItem& item : _batches[b].items) _items.push_back(item);
    _collected = true;
    // Taken after the walk, and the hash with them, since it has to cover the sources recorded
    // just now.
    _collectedVersion = scene.Version();
    _collectedW = _player.ScreenWidth();
    _collectedH = _player.ScreenHeight();
    _collectedState = StateHash();
}

void UISystem::Render(Renderer& renderer) {
    _context.renderer = &renderer;
    // The target may differ from the screen (a screenshot at another size): scale to fit.
    float k = static_cast<float>(renderer.Height()) / static_cast<float>(std::max(_player.ScreenHeight(), 1));
    ScreenMapping sm = Mapping();
    _context.mapping = {sm.worldOrigin, sm.pixelsPerUnit * k};
    // Without a main camera the colour set earlier stays in use.
    if (Camera* cam = Camera::MainOf(&_player)) clearColor = cam->backgroundColor;
    renderer.BeginFrame(clearColor);
    std::optional<Rect> currentClip;
    bool first = true;
    for (const DrawItem& item : _items) {
        if (item.hiddenMaskGraphic) continue;
        std::optional<Rect> clip = item.clip;
        // This clip is given in world units, so it is brought to screen pixels before it is joined
        // with the item's own; the scaling below then covers both.
        if (const SortedDrawable* sorted = item.sorted; sorted && sorted->clipRect) {
            const Rect& w = *sorted->clipRect;
            const Vec2 a = sm.WorldToScreen({w.x, w.y}), b = sm.WorldToScreen({w.xMax(), w.yMax()});
            clip = Intersect(clip, Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        }
        if (clip) clip = Rect{clip->x * k, clip->y * k, clip->width * k, clip->height * k};
        // `first` is needed because currentClip starts empty: a first item without a clip would
        // compare equal, and the renderer would not be told.
        if (first || clip != currentClip) {
            renderer.SetClip(clip);
            currentClip = clip;
            first = false;
        }
        _context.alpha = item.alpha;
        item.drawable->Draw(_context);
    }
    renderer.EndFrame();
}

// Records the frame before drawing it, so that an unchanged screen costs no drawing. Returns
// whether the renderer was drawn to.
bool UISystem::Present(Renderer& renderer) {
    // Two records take turns, and _shown is 0 or 1, so the XOR picks the one not on screen.
    FrameRecorder& next = _records[_shown ^ 1];
    next.Reset(renderer.Width(), renderer.Height());
    Render(next);
    // An equal picture still has to be drawn when the renderer is another one or no valid frame
    // has been shown. On this return _shown stays put, and the next call records over the same
    // spare.
    if (_frameValid && _shownOn == &renderer && next.SameAs(_records[_shown])) return false;
    next.PlayInto(renderer);
    _shown ^= 1;
    _shownOn = &renderer;
    _frameValid = true;
    ++_framesDrawn;
    return true;
}

// Fills `out` with the topmost hit first, replacing what it held. Coordinates that are infinite or
// not a number give no hits.
void UISystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
    Collect();
    ScreenMapping m = Mapping();
    Vec2 world = m.ScreenToWorld(screen);
    // Walks backwards with an unsigned index: three items are visited as 2, 1, 0, and an empty
    // list ends at once.
    for (size_t i = _items.size(); i-- > 0;) {
        const DrawItem& item = _items[i];
        Graphic* g = item.graphic;
        // Alpha is not looked at here, which is why UIHostBridge::Locate tests the groups' alpha
        // itself.
        if (!g || !g->raycastTarget || !item.raycastable || !item.blocksRaycasts) continue;
        // The clip is compared in screen pixels, the rectangle below in world units, and the
        // graphic's own test gets the point in its node's space.
        if (item.clip && !item.clip->Contains(screen)) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !rt->ContainsWorldPoint(world)) continue;
        if (!g->Raycast(g->GetNode()->InverseTransformPoint(world))) continue;
        RaycastResult r;
        r.node = g->GetNode();
        r.graphic = g;
        r.worldPosition = {world.x, world.y, g->GetNode()->Position().z};
        r.screenPosition = screen;
        // The index in the draw list, so a larger depth lies nearer the front.
        r.depth = static_cast<int>(i);
        out.push_back(r);
    }
}

std::optional<Vec2> UISystem::ScreenCentreOf(const Node* node) const {
    if (!node || !node->ActiveInHierarchy()) return std::nullopt;
    auto* rt = node->GetComponent<RectTransform>();
    // Uses the rectangle's middle, wherever the pivot is: {0, 0, 100, 40} gives the local point
    // (50, 20). A node without a rect transform is placed by its position.
    Vec2 world = rt ? node->TransformPoint(rt->rect().center()) : node->Position().xy();
    return Mapping().WorldToScreen(world);
}

// Looks for each node by name and makes those not found, so a second call adds nothing. A canvas
// node that exists is returned as it stands, without components being added.
Node* UISystem::CreateStandardScene() {
    Scene& scene = _player.GetScene();
    if (!scene.Find("Main Camera")) scene.CreateNode("Main Camera")->AddComponent<Camera>();
    Node* canvas = scene.Find("Canvas");
    if (!canvas) {
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<GraphicRaycaster>();
    }
    if (!scene.Find("EventSystem")) scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    // Run at once so that the canvas already has its placement on screen when the caller starts to
    // build under it.
    RunLayout();
    return canvas;
}

}  // namespace engine
