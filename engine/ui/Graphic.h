#pragma once
// Things the UI draws. A Drawable draws inside its canvas's batch, or in a batch of its own when it has its
// own sorting (particles, lines). A Graphic builds a mesh in its rectangle's local space, rebuilt only when
// its inputs change; colour and alpha are applied at draw time, so they are plain settable fields.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Affine.h"
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"

namespace engine {

class Canvas;
class RectTransform;
class Tween;

struct Mesh {
    std::vector<Vertex> vertices;  // positions in the node's local space
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color = Color::White());
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

// What a drawable draws with this frame.
struct DrawContext {
    Renderer* renderer = nullptr;
    ScreenMapping mapping{};
    float alpha = 1;  // canvas groups above
    // Local mesh -> screen through the node's transform, tinted, then drawn.
    void DrawMesh(const Mesh& mesh, const Affine2& localToWorld, const Texture* texture, Color tint);
    // The same in two steps, for drawables that keep their screen vertices between frames.
    void ToScreen(const Mesh& mesh, const Affine2& localToWorld, Color tint, std::vector<Vertex>& out) const;
    void Submit(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    std::vector<Vertex> scratch;
};

class Drawable : public Component {
public:
    Drawable() { AddUiRole(ui_role::Drawable); }
    // A batch of its own at (sorting layer value, order) instead of its canvas's.
    virtual bool HasOwnSorting() const { return false; }
    virtual int OwnSortingLayerValue() const { return 0; }
    virtual int OwnSortingOrder() const { return 0; }
    virtual void Draw(DrawContext& context) = 0;
};

// A drawable with its own (sorting layer, order) and an optional world clip rectangle of its own, on top of
// the masks above it: particles and lines.
class SortedDrawable : public Drawable {
public:
    SortedDrawable() { AddUiRole(ui_role::SortedDrawable); }
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // World rectangle outside which nothing of it is drawn (the depth helpers set it from a mask).
    std::optional<Rect> clipRect;

    bool HasOwnSorting() const override { return true; }
    int OwnSortingLayerValue() const override;
    int OwnSortingOrder() const override { return sortingOrder; }
};

// Rewrites a graphic's triangles after the graphic has built them (outline, shadow, skew, mirror...).
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;
    // Tell the graphic on this node to rebuild (after changing a setting).
    void SetGraphicDirty();
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

class Graphic : public Drawable {
public:
    Graphic() { AddUiRole(ui_role::Graphic); }
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above the node.
    Canvas* canvas() const;
    void SetVerticesDirty() { _dirty = true; }
    void SetAllDirty() { _dirty = true; }
    // The local mesh, rebuilt first when stale.
    const Mesh& GetMesh();
    // Alpha of `color` only.
    void SetAlpha(float alpha) { color.a = alpha; }
    // A tint over `color` that controls set (pressed, disabled...); white leaves `color` as it is. With a
    // duration it fades there (unscaled time); a later call replaces a running fade.
    Color stateTint() const { return _stateTint; }
    void CrossFadeColor(Color target, float duration);

    // Fine test after the rectangle test passed; `local` is in the node's local space.
    virtual bool Raycast(Vec2 local) const {
        (void)local;
        return true;
    }
    virtual const Texture* mainTexture() const { return nullptr; }

    void Draw(DrawContext& context) override;
    void Awake() override;

    // Layout element: what layout groups and size fitters read (-1: no preference).
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

protected:
    virtual void OnPopulateMesh(Mesh& mesh);
    // A value that changes whenever the mesh would come out differently (besides the rectangle).
    virtual uint64_t MeshKey() const { return 0; }
    static uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL + 0x9e3779b97f4a7c15ULL; }
    static uint64_t Bits(float f);

private:
    Mesh _mesh;
    unsigned _meshBuilds = 0;
    // Screen vertices of the last draw, reused while nothing they depend on moved.
    std::vector<Vertex> _screen;
    uint64_t _screenKey = 0;
    bool _dirty = true;
    unsigned _builtRect = 0;
    uint64_t _builtKey = 0;
    size_t _builtModifiers = 0;  // the node's component count at the last build
    mutable RectTransform* _rt = nullptr;
    Color _stateTint = Color::White();
    std::shared_ptr<Tween> _tintFade;
};

}  // namespace engine
