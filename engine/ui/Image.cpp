/*
 * Builds the triangles for sprite and raw-texture graphics in the node's local space. A key hashed
 * from the drawing settings stands for the current mesh, so a setting that shapes the mesh has to
 * be mixed into it to cause a rebuild. The build takes the rectangle, narrows it when the aspect
 * is kept, and passes it to one builder per kind; these append vertices to the mesh they are
 * given. Hit testing starts from the same narrowed rectangle, so the two must stay in step.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);
ENGINE_REGISTER_COMPONENT(RawImage);

// The sprite goes in by address, so a different sprite object gives a new key; parts of its
// rectangle and border are mixed in as well, to notice edits made to the same object.
uint64_t Image::MeshKey() const {
    uint64_t h = reinterpret_cast<uintptr_t>(sprite.get());
    h = Mix(h, static_cast<uint64_t>(type));
    h = Mix(h, preserveAspect | (fillCenter << 1) | (fillClockwise << 2));
    // The method takes the bits above the low four and the origin the low four, so pairs do not
    // collide: method 4 with origin 3 gives 67.
    h = Mix(h, static_cast<uint64_t>(fillMethod) * 16 + static_cast<uint64_t>(fillOrigin & 15));
    // Clamped as in Filled, so moving from 1 to 1.5 keeps the key and costs no rebuild.
    h = Mix(h, Bits(math::Clamp01(fillAmount)));
    h = Mix(h, Bits(pixelsPerUnitMultiplier));
    if (sprite) {
        h = Mix(h, Bits(sprite->rect.x) ^ (Bits(sprite->rect.width) << 20));
        h = Mix(h, Bits(sprite->border.left) ^ Bits(sprite->border.top) << 7);
    }
    return h;
}

void Image::SetNativeSize() {
    if (!sprite || !rectTransform()) return;
    float scale = kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f);
    RectTransform* rt = rectTransform();
    // Joining the anchors makes the size delta the full size rather than an offset from the
    // anchored span. A 200-pixel sprite at 50 pixels per unit has a scale of 2 and becomes 400
    // wide.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->size() * scale);
}

float Image::preferredWidth() const {
    if (!sprite) return 0;
    // Sliced and tiled sprites can stretch or repeat, so they ask just for room for their two
    // borders; the other kinds ask for the sprite's own width in canvas units.
    if (type == Type::Sliced || type == Type::Tiled)
        return (sprite->border.left + sprite->border.right) / pixelsPerUnitMultiplier;
    return sprite->rect.width * kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f);
}
float Image::preferredHeight() const {
    if (!sprite) return 0;
    if (type == Type::Sliced || type == Type::Tiled)
        return (sprite->border.bottom + sprite->border.top) / pixelsPerUnitMultiplier;
    return sprite->rect.height * kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f);
}

Rect Image::DrawRect() const {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    // Both heights are divisors below, hence the checks. Sliced and tiled images skip this and
    // fill the whole rectangle.
    if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0 &&
        (type == Type::Simple || type == Type::Filled)) {
        float spriteRatio = sprite->rect.width / sprite->rect.height;
        float rectRatio = r.width / r.height;
        // The sprite is relatively wider, so the width stays and the height shrinks around the
        // middle: a 200x100 sprite in a 100x100 rectangle gets height 50 and y moves up by 25.
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            r.y += (r.height - h) / 2;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) / 2;
            r.width = w;
        }
    }
    return r;
}

void Image::OnPopulateMesh(Mesh& mesh) {
    Rect r = DrawRect();
    // The sliced, tiled and filled builders use the sprite without a null check, so this early
    // exit protects them. Without a sprite the image is one plain quad, whatever its type.
    if (!sprite) {
        Simple(mesh, r);
        return;
    }
    switch (type) {
        case Type::Simple:
            Simple(mesh, r);
            break;
        case Type::Sliced:
            Sliced(mesh, r);
            break;
        case Type::Tiled:
            Tiled(mesh, r);
            break;
        case Type::Filled:
            Filled(mesh, r);
            break;
    }
}

void Image::Simple(Mesh& mesh, Rect r) const {
    Vec2 uv0 = sprite ? sprite->UvAt({0, 0}) : Vec2{0, 0};
    Vec2 uv1 = sprite ? sprite->UvAt(sprite->size()) : Vec2{1, 1};
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv0, uv1);
}

void Image::Sliced(Mesh& mesh, Rect r) const {
    const SpriteBorder& b = sprite->border;
    if (b == SpriteBorder{}) {
        Simple(mesh, r);
        return;
    }
    // Borders are scaled for the positions alone; the texture coordinates further down keep the
    // unscaled border pixels.
    float k = 1.0f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    float l = b.left * k, rt = b.right * k, bt = b.bottom * k, tp = b.top * k;
    // Borders wider than the rectangle shrink in proportion rather than overlap.
    if (l + rt > r.width && l + rt > 0) {
        // With borders of 30 and 30 in a width of 40, s is 2/3 and both become 20, which leaves a
        // middle column of zero width.
        float s = r.width / (l + rt);
        l *= s;
        rt *= s;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float s = r.height / (bt + tp);
        bt *= s;
        tp *= s;
    }
    float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bt, r.yMax() - tp, r.yMax()};
    Vec2 sz = sprite->size();
    // Cut lines in sprite pixels, matching xs and ys index by index; the vertical ones run from
    // the bottom up.
    float us[4] = {0, b.left, sz.x - b.right, sz.x};
    float vs[4] = {0, b.bottom, sz.y - b.top, sz.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Drops cells without area, such as a missing border or a middle squeezed away by the
            // shrinking above.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, sprite->UvAt({us[x], vs[y]}),
                         sprite->UvAt({us[x + 1], vs[y + 1]}));
        }
}

void Image::Tiled(Mesh& mesh, Rect r) const {
    // Tile size in canvas units: a 50-pixel sprite at 100 pixels per unit with a multiplier of 2
    // gives 25.
    Vec2 sz = sprite->size() * (kReferencePixelsPerUnit / std::max(sprite->pixelsPerUnit, 1e-3f)) /
              std::max(pixelsPerUnitMultiplier, 1e-3f);
    if (sz.x <= 0 || sz.y <= 0) return;
    // A cap keeps a tiny sprite in a huge rectangle from making millions of quads.
    constexpr int kMaxTiles = 4096;
    int nx = static_cast<int>(std::ceil(r.width / sz.x)), ny = static_cast<int>(std::ceil(r.height / sz.y));
    // The product is taken in 64 bits because two large int counts could overflow. Over the cap,
    // one stretched quad replaces the tiles.
    if (static_cast<long long>(nx) * ny > kMaxTiles) {
        Simple(mesh, r);
        return;
    }
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            Vec2 p0{r.xMin() + x * sz.x, r.yMin() + y * sz.y};
            Vec2 p1{std::min(p0.x + sz.x, r.xMax()), std::min(p0.y + sz.y, r.yMax())};
            // The last column and row are cropped, not squeezed. With a width of 100 and tiles of
            // 40, the third tile spans 80 to 100, so frac.x is 0.5 and it shows the left half of
            // the sprite.
            Vec2 frac{(p1.x - p0.x) / sz.x, (p1.y - p0.y) / sz.y};
            mesh.AddQuad(p0, p1, sprite->UvAt({0, 0}), sprite->UvAt(Vec2::Scale(sprite->size(), frac)));
        }
}

void Image::Filled(Mesh& mesh, Rect r) const {
    float amount = math::Clamp01(fillAmount);
    if (amount <= 0) return;
    Vec2 uv0 = sprite->UvAt({0, 0}), uv1 = sprite->UvAt(sprite->size());
    // Texture coordinates follow from a point's place in the full rectangle, so a partial fill
    // uncovers the picture instead of squashing it.
    auto uvOf = [&](Vec2 p) {
        return Vec2{math::Lerp(uv0.x, uv1.x, r.width > 0 ? (p.x - r.x) / r.width : 0),
                    math::Lerp(uv0.y, uv1.y, r.height > 0 ? (p.y - r.y) / r.height : 0)};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vec2 p0{r.xMin(), r.yMin()}, p1{r.xMax(), r.yMax()};
        if (fillMethod == FillMethod::Horizontal) {
            // The quad is cut from the side opposite the origin: a width of 200 at 0.25 from the
            // left keeps the first 50 units.
            float w = r.width * amount;
            if (fillOrigin == Right)
                p0.x = r.xMax() - w;
            else
                p1.x = r.xMin() + w;
        } else {
            float h = r.height * amount;
            if (fillOrigin == Top)
                p0.y = r.yMax() - h;
            else
                p1.y = r.yMin() + h;
        }
        mesh.AddQuad(p0, p1, uvOf(p0), uvOf(p1));
        return;
    }
    if (fillMethod == FillMethod::Radial90) {
        RadialQuarter(mesh, r, amount, uvOf);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, starting at the origin side.
    Vec2 c = r.center();
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left (degrees)
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative. From the bottom at
    // amount 0.25 it runs from 270 to 180 degrees, ending at the left.
    float sweep = 360 * amount * (fillClockwise ? -1.0f : 1.0f);
    auto edgePoint = [&](float deg) {
        float rad = deg * math::kDeg2Rad;
        Vec2 d{std::cos(rad), std::sin(rad)};
        float hx = r.width / 2, hy = r.height / 2;
        // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer
        // hit lies on the edge. A ray parallel to a pair of sides gets a huge distance, so the
        // other pair wins and nothing is divided by zero.
        float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
        float t = std::min(tx, ty);
        return c + d * t;
    };
    // Indices are relative to this vertex, so the fan also works when the mesh already holds
    // vertices.
    int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({c, uvOf(c), Color::White()});
    constexpr int kSteps = 48;
    // Steps scale with the amount, so their angle stays near 7.5 degrees: 0.25 gives 12. At least
    // one is kept, since steps is a divisor and a tiny fill still needs a triangle.
    int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    for (int i = 0; i <= steps; ++i) {
        Vec2 p = edgePoint(start + sweep * static_cast<float>(i) / steps);
        mesh.vertices.push_back({p, uvOf(p), Color::White()});
        if (i > 0) mesh.AddTriangle(centre, centre + i, centre + i + 1);
    }
}

void Image::RadialQuarter(Mesh& mesh, Rect r, float amount, const std::function<Vec2(Vec2)>& uvOf) const {
    // The fan's centre is the origin corner; its quarter spans the two edges that meet there. Clockwise
    // starts on the edge counter-clockwise of the corner's quarter (bottom-left: along the left edge, up).
    static constexpr float kLow[4] = {0, 270, 180, 90};  // bottom-left, top-left, top-right, bottom-right
    const int origin = std::clamp(fillOrigin, 0, 3);
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vec2 c = corners[origin];
    // kLow holds the smaller angle of the corner's quarter. Clockwise starts at the larger one and
    // sweeps down: bottom-left at amount 0.5 goes from 90 to 45 degrees.
    const float start = fillClockwise ? kLow[origin] + 90 : kLow[origin];
    const float sweep = 90 * amount * (fillClockwise ? -1.0f : 1.0f);
    auto edgePoint = [&](float deg) {
        float rad = deg * math::kDeg2Rad;
        Vec2 d{std::cos(rad), std::sin(rad)};
        // The ray leaves from a corner, so it may cross the full width or height, not half as in
        // the fan from the centre.
        float tx = std::fabs(d.x) > 1e-6f ? r.width / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? r.height / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({c, uvOf(c), Color::White()});
    constexpr int kSteps = 16;
    int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    for (int i = 0; i <= steps; ++i) {
        Vec2 p = edgePoint(start + sweep * static_cast<float>(i) / steps);
        mesh.vertices.push_back({p, uvOf(p), Color::White()});
        if (i > 0) mesh.AddTriangle(centre, centre + i, centre + i + 1);
    }
}

bool Image::Raycast(Vec2 local) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    // Alpha does not exceed 1, so a higher threshold turns off hits for an image with a sprite.
    if (alphaHitTestMinimumThreshold > 1) return false;
    Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return false;
    Vec2 t{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    Vec2 sz = sprite->size();
    Vec2 px = Vec2::Scale(t, sz);
    if (type == Type::Sliced) {
        // Map through the nine-slice: borders keep their pixel size, the middle stretches.
        const SpriteBorder& b = sprite->border;
        // One axis from rectangle to sprite pixels. With length 100, borders of 10 and a 40-pixel
        // sprite, 50 maps to 10 + 40/80 * 20 = 20 and 95 maps to 40 - 5 = 35.
        auto axis = [](float p, float len, float lo, float hi, float tex) {
            if (p < lo) return p;
            if (p > len - hi) return tex - (len - p);
            float mid = len - lo - hi;
            return mid > 0 ? lo + (p - lo) / mid * (tex - lo - hi) : lo;
        };
        px = {axis(local.x - r.x, r.width, b.left, b.right, sz.x),
              axis(local.y - r.y, r.height, b.bottom, b.top, sz.y)};
    }
    return sprite->AlphaAt(px) >= alphaHitTestMinimumThreshold;
}

// The texture is left out because neither the positions nor the coordinates of the quad depend on
// it.
uint64_t RawImage::MeshKey() const {
    uint64_t h = Mix(Bits(uvRect.x), Bits(uvRect.y));
    return Mix(Mix(h, Bits(uvRect.width)), Bits(uvRect.height));
}

void RawImage::OnPopulateMesh(Mesh& mesh) {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect.xMin(), uvRect.yMin()},
                 {uvRect.xMax(), uvRect.yMax()});
}

void RawImage::SetNativeSize() {
    if (!texture || !rectTransform()) return;
    rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
    // Sized to the visible part: a 512-pixel texture with a uv width of 0.5 gives 256.
    rectTransform()->SetSizeDelta({texture->Width() * uvRect.width, texture->Height() * uvRect.height});
}

}  // namespace engine
