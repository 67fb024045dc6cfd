#pragma once
// The UI of one player: the layout pass (root canvas placement, layout controllers), the draw list in the
// one global order, hit testing in the reverse of it, and drawing into a renderer.
//
// Order: canvases with their own sorting (the root, override canvases) and drawables with their own
// sorting each form a batch at (sorting layer value, order); batches are sorted by that key, ties in tree
// order; inside a batch drawables follow tree order. Hits are tested from the last drawn to the first.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/loop/Player.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class Node;
class LayoutController;
class RectTransform;

struct DrawItem {
    Drawable* drawable = nullptr;
    Graphic* graphic = nullptr;              // null for other drawables
    const SortedDrawable* sorted = nullptr;  // null for drawables sorted with their canvas
    const Canvas* canvas = nullptr;          // the nearest canvas
    std::optional<Rect> clip;                // screen pixels
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool raycastable = false;  // its canvas has a raycaster
    bool hiddenMaskGraphic = false;
};

struct RaycastResult {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    Vec3 worldPosition{};
    Vec2 screenPosition{};
    int depth = 0;  // position in the draw list (higher: drawn later, on top)
};

// Clips what it draws to a rectangle it follows (a mask above it): while registered, the UI runs its
// PerformClipping after each frame's layout, so the clip keeps up with a mask that moved or resized in that
// frame.
class Clipper {
public:
    virtual ~Clipper() = default;
    virtual void PerformClipping() = 0;
};

class UISystem {
public:
    explicit UISystem(Player& player);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem& Of(Player& player) { return player.Service<UISystem>(); }
    // For a node's player; null when the node is in no player's scene.
    static UISystem* Of(const Node* node);

    // The frame's work, also run by the late hooks.
    void RunLayout();
    void Collect();
    void Render(Renderer& renderer);

    const std::vector<DrawItem>& DrawList() const { return _items; }
    // Times the draw list was built from the tree (Collect reuses it while nothing it depends on changed).
    unsigned long long DrawListBuilds() const { return _builds; }
    // Graphics under a screen point that take hits, topmost first. Collects first.
    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    // Whether a node would take a hit at a screen point (for "tap @Path" and the like): the screen
    // centre of its rectangle, when it is visible.
    std::optional<Vec2> ScreenCentreOf(const Node* node) const;

    ScreenMapping Mapping() const;
    Vec2 WorldToScreen(Vec2 world) const { return Mapping().WorldToScreen(world); }
    Vec2 ScreenToWorld(Vec2 screen) const { return Mapping().ScreenToWorld(screen); }

    // Draws the frame into `renderer` only when it would come out differently from the last one drawn there
    // (or after InvalidateFrame): a screen where nothing moves draws nothing. True when it drew.
    bool Present(Renderer& renderer);
    // The next Present draws, changed or not (a window uncovered or resized lost its pixels).
    void InvalidateFrame() { _frameValid = false; }
    // Frames Present drew, since the start.
    unsigned long long FramesDrawn() const { return _framesDrawn; }

    // The renderer frames go to, through Present (null: none; the draw list is still built).
    void SetRenderer(std::unique_ptr<Renderer> renderer) {
        _renderer = std::move(renderer);
        InvalidateFrame();
    }
    Renderer* GetRenderer() const { return _renderer.get(); }
    // Renders the current draw list into `renderer` (screenshots).
    void RenderInto(Renderer& renderer) { Render(renderer); }
    Color clearColor{0.957f, 0.937f, 0.902f, 1};

    // Layout controllers register while enabled; the layout pass rebuilds the dirty ones.
    void AddLayoutController(LayoutController* c);
    void RemoveLayoutController(LayoutController* c);
    void RegisterClipper(Clipper* c);
    void UnregisterClipper(Clipper* c);
    bool IsClipper(const Clipper* c) const;

    Player& GetPlayer() { return _player; }

    // The scene contract: "Main Camera", the root "Canvas" (scaler at the reference resolution, raycaster)
    // and "EventSystem"; the ones that exist already are kept. Returns the canvas node.
    Node* CreateStandardScene();

private:
    struct Batch {
        int layer = 0, order = 0, sequence = 0;
        std::vector<DrawItem> items;
    };
    struct Walk {
        const Canvas* canvas = nullptr;
        bool raycastable = false;
        std::optional<Rect> clip;
        float alpha = 1;
        bool blocks = true, interactable = true;
        int batch = -1;
    };
    void Visit(Node* node, Walk walk);
    int NewBatch(int layer, int order);
    std::optional<Rect> ScreenRectOf(const Node* node, float padL = 0, float padB = 0, float padR = 0,
                                     float padT = 0) const;
    void RunLayoutControllers();
    // Groups whose settings changed since last seen tell the nodes below, then the clippers clip.
    void TellGroupChanges();
    uint64_t StateHash() const;

    Player& _player;
    Player::HookId _layoutHook = 0, _drawHook = 0;
    std::vector<Batch> _batches;
    std::vector<int> _batchOrder;
    size_t _batchCount = 0;
    std::vector<DrawItem> _items;
    std::unique_ptr<Renderer> _renderer;
    DrawContext _context;
    std::vector<LayoutController*> _layoutControllers;
    std::vector<LayoutController*> _dirtyControllers;  // the layout pass's scratch list
    std::vector<Clipper*> _clippers;
    // The draw list is rebuilt only when the scene or a canvas, group or mask setting changed.
    bool _collected = false;
    unsigned _collectedVersion = 0;
    uint64_t _collectedState = 0;
    int _collectedW = 0, _collectedH = 0;
    // What the draw list was built from, with its kind and rect found once while building: the clean
    // frame's check reads them without searching components (nothing is deleted while the scene's
    // version stays, and the check runs only then).
    enum class SourceKind : uint8_t { Canvas, Group, RectMask, Mask, SortedDrawable };
    struct StateSource {
        Handle<Component> handle;
        SourceKind kind;
        const RectTransform* rect = nullptr;
        const Drawable* drawable = nullptr;
    };
    std::vector<StateSource> _stateSources;
    // The last frame drawn and the one being compared with it, swapped when a frame is drawn.
    FrameRecorder _records[2];
    int _shown = 0;
    const Renderer* _shownOn = nullptr;
    bool _frameValid = false;
    unsigned long long _framesDrawn = 0;
    unsigned long long _builds = 0;
};

}  // namespace engine
