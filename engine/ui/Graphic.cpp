/*
 * Builds a graphic's mesh in local space, turns it into screen vertices and hands these to the
 * renderer. Two caches save work: GetMesh rebuilds only when the rect, the key, the component
 * count or the dirty flag calls for it, and Draw converts again only when the mesh, transform,
 * mapping, tint or alpha changed. Fades act on a separate state tint that is multiplied in at
 * drawing, so they reach the screen vertices without a mesh rebuild.
 */
#include "engine/ui/Graphic.h"

#include <cstring>

#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Mesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    // Indices count from the vertices already present, so quads can be appended: after one quad
    // the next adds triangles 4, 5, 6 and 6, 7, 4.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

// The context's alpha scales only the alpha channel; red, green and blue take the tint alone.
void DrawContext::ToScreen(const Mesh& mesh, const Affine2& m, Color tint, std::vector<Vertex>& out) const {
    float a = tint.a * alpha;
    out.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        out[i].position = mapping.WorldToScreen(m.Apply(v.position));
        out[i].uv = v.uv;
        out[i].color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * a};
    }
}

void DrawContext::Submit(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (!renderer || indices.empty() || vertices.empty()) return;
    renderer->DrawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()));
}

// Converts on each call into the shared scratch buffer, which the next call overwrites. Callers
// wanting to keep the result use ToScreen and Submit instead.
void DrawContext::DrawMesh(const Mesh& mesh, const Affine2& m, const Texture* texture, Color tint) {
    if (!renderer || mesh.indices.empty()) return;
    float a = tint.a * alpha;
    if (a <= 0) return;
    scratch.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        scratch[i].position = mapping.WorldToScreen(m.Apply(v.position));
        scratch[i].uv = v.uv;
        scratch[i].color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * a};
    }
    renderer->DrawTriangles(texture, scratch.data(), static_cast<int>(scratch.size()), mesh.indices.data(),
                            static_cast<int>(mesh.indices.size()));
}

void MeshModifier::SetGraphicDirty() {
    if (GetNode())
        if (auto* g = GetNode()->GetComponent<Graphic>()) g->SetVerticesDirty();
}

// Copies the bit pattern so that small changes alter a key; converting 0.25 and 0.5 to integers
// would give 0 for both.
uint64_t Graphic::Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

void Graphic::Awake() {
    GetNode()->GetOrAddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    if (!_rt || _rt->IsDestroyed()) _rt = GetNode()->GetComponent<RectTransform>();
    return _rt;
}

// Starts at the graphic's own node, unlike Canvas::ParentCanvas. A disabled canvas is passed over
// in favour of the next enabled one above.
Canvas* Graphic::canvas() const {
    for (Node* n = GetNode(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

void Graphic::OnPopulateMesh(Mesh& mesh) {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1});
}

const Mesh& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    unsigned rv = rt ? rt->RectVersion() : 0;
    uint64_t key = MeshKey();
    // Modifiers on the node take part: they mark the graphic dirty when enabled, disabled or changed; a
    // component added or removed is caught by the count.
    size_t components = GetNode()->ComponentCount();
    if (_dirty || rv != _builtRect || key != _builtKey || components != _builtModifiers) {
        _mesh.Clear();
        // The base shape comes first, then the modifiers in component order, each working on what
        // the earlier ones left.
        OnPopulateMesh(_mesh);
        for (size_t i = 0; i < GetNode()->ComponentCount(); ++i)
            if (auto* m = dynamic_cast<MeshModifier*>(GetNode()->ComponentAt(i)); m && m->IsActiveAndEnabled())
                m->ModifyMesh(_mesh);
        _dirty = false;
        _builtRect = rv;
        _builtKey = key;
        _builtModifiers = components;
        // Serves as the mesh's version number in Draw's key.
        ++_meshBuilds;
    }
    return _mesh;
}

void Graphic::Draw(DrawContext& context) {
    // Must come before the key is computed, since it may raise _meshBuilds.
    const Mesh& mesh = GetMesh();
    const Texture* tex = mainTexture();
    if (!tex) tex = Texture::White().get();
    const Color tinted{color.r * _stateTint.r, color.g * _stateTint.g, color.b * _stateTint.b, color.a * _stateTint.a};
    if (tinted.a * context.alpha <= 0 || mesh.indices.empty()) return;
    uint64_t key = Mix(_meshBuilds, GetNode()->TransformVersion());
    key = Mix(key, Bits(context.mapping.pixelsPerUnit) ^ Bits(context.mapping.worldOrigin.x) << 11 ^
                       Bits(context.mapping.worldOrigin.y) << 22);
    // The shifts keep equal channels from cancelling out: for a grey, r ^ g is 0 whatever its
    // brightness, so a change of brightness could be missed.
    key = Mix(key, Bits(tinted.r) ^ Bits(tinted.g) << 8 ^ Bits(tinted.b) << 16 ^ Bits(tinted.a) << 24);
    key = Mix(key, Bits(context.alpha));
    // The size check matters because the mesh's indices point into _screen, which must have one
    // entry for each mesh vertex.
    if (key != _screenKey || _screen.size() != mesh.vertices.size()) {
        context.ToScreen(mesh, GetNode()->LocalToWorld(), tinted, _screen);
        _screenKey = key;
    }
    context.Submit(tex, _screen, mesh.indices);
}

int SortedDrawable::OwnSortingLayerValue() const {
    return SortingLayer::ValueOf(sortingLayerName);
}

// The running fade is killed first so that two tweens never write the tint together. The new one
// reads the current tint, so an interrupted fade goes on from where it stood. A duration of zero
// or less applies the target at once.
void Graphic::CrossFadeColor(Color target, float duration) {
    if (_tintFade) _tintFade->Kill();
    _tintFade.reset();
    if (duration <= 0 || _stateTint == target) {
        _stateTint = target;
        return;
    }
    auto tween =
        Tweens::To<Color>([this] { return _stateTint; }, [this](const Color& c) { _stateTint = c; }, target, duration);
    tween->SetTarget(this).SetUpdate(true);
    // Kept so that the next call can stop it; its callbacks capture this, so the tween must not
    // run on after the graphic is gone.
    _tintFade = tween;
}

}  // namespace engine
