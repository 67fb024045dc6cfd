/*
 * Lets a sprite that holds only part of a symmetric picture be drawn whole, by changing the
 * image's mesh. ModifyMesh unrolls the mesh into a triangle list, Transform picks the treatment by
 * the image's type, and the result is written back with plain running indices. Simple and sliced
 * images have their vertices moved and then get reflected copies from Mirror; tiled images keep
 * their triangles and get flipped texture coordinates in odd tiles. Filled images stay as they
 * are. Preferred and native sizes double along the axes that Horizontal, Vertical and Quarter
 * mirror.
 */
#include "ui/widgets/ImageMirror.h"

#include <algorithm>
#include <cmath>

#include "core/ListExtension.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ImageMirror);

namespace {
const bool kFields = (engine::TemplateFields::Register<ImageMirror>(&ImageMirror::Fields), true);
}  // namespace

namespace {
using Mode = ImageMirror::MirrorModeType;
using engine::Vec2;
using engine::Vertex;

bool Same(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

enum class Axis { Horizontal, Vertical, Inverse };

// Appends a mirrored copy of every vertex present now.
void AppendMirror(std::vector<Vertex>& list, const engine::Rect& r, Axis axis) {
    const Vec2 c = r.center();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Vertex v = list[i];
        // A reflection about the centre: with the centre at 50, x 20 goes to 80. Inverse passes
        // both tests, so its copy is turned by half a circle.
        if (axis != Axis::Vertical) v.position.x = 2 * c.x - v.position.x;
        if (axis != Axis::Horizontal) v.position.y = 2 * c.y - v.position.y;
        list.push_back(v);
    }
}

bool MirrorsX(Mode m) {
    return m == Mode::Horizontal || m == Mode::Quarter || m == Mode::HorizontalInverse;
}
bool MirrorsY(Mode m) {
    return m == Mode::Vertical || m == Mode::Quarter || m == Mode::VerticalInverse;
}
}  // namespace

engine::Image* ImageMirror::Img() const {
    return GetNode() ? GetNode()->GetComponent<engine::Image>() : nullptr;
}

void ImageMirror::SetMirrorMode(MirrorModeType mode) {
    if (mirrorMode == mode) return;
    mirrorMode = mode;
    SetGraphicDirty();
}

void ImageMirror::ModifyMesh(engine::Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.vertices.empty()) return;
    // The mesh as a triangle list, three vertices a triangle.
    _meshCacheList.clear();
    // Each triangle gets its own vertices, so one can be moved or dropped without touching its
    // neighbour: a quad of 4 vertices and 6 indices becomes 6 vertices.
    for (int index : mesh.indices) _meshCacheList.push_back(mesh.vertices[static_cast<size_t>(index)]);
    if (!Transform(_meshCacheList)) return;
    mesh.vertices = _meshCacheList;
    mesh.indices.resize(_meshCacheList.size());
    for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<int>(i);
}

bool ImageMirror::Transform(std::vector<Vertex>& list) const {
    const engine::Image* image = Img();
    if (!image) return false;
    const engine::Rect r = image->DrawRect();
    switch (image->type) {
        case engine::Image::Type::Simple:
            Simple(list, r);
            return true;
        case engine::Image::Type::Sliced:
            if (!image->sprite || image->sprite->border == engine::SpriteBorder{}) {
                Simple(list, r);  // drawn as a simple image
                return true;
            }
            Sliced(list, r);
            return true;
        case engine::Image::Type::Tiled:
            return Tiled(list, r);
        case engine::Image::Type::Filled:
            return false;
    }
    return false;
}

void ImageMirror::Mirror(std::vector<Vertex>& list, const engine::Rect& r) const {
    switch (mirrorMode) {
        case Mode::Horizontal:
            AppendMirror(list, r, Axis::Horizontal);
            break;
        case Mode::Vertical:
            AppendMirror(list, r, Axis::Vertical);
            break;
        case Mode::Quarter:
            AppendMirror(list, r, Axis::Horizontal);
            // The second pass also copies what the first added: 6 vertices become 12, then 24.
            AppendMirror(list, r, Axis::Vertical);
            break;
        case Mode::HorizontalInverse:
        case Mode::VerticalInverse:
            AppendMirror(list, r, Axis::Inverse);
            break;
    }
}

void ImageMirror::Simple(std::vector<Vertex>& list, const engine::Rect& r) const {
    ListExtension::Reserve(list, static_cast<int>(list.size()) * (mirrorMode == Mode::Quarter ? 4 : 2));
    const float x0 = r.xMin(), y0 = r.yMin(), h = r.height;
    for (Vertex& v : list) {
        // Halves the distance to the left edge: in a rect from -50 to 50, x 50 goes to 0 and -50
        // stays. For y the added h / 2 moves the result into the upper half, so with y from 0 to
        // 80, 0 goes to 40 and 80 stays.
        if (MirrorsX(mirrorMode)) v.position.x = (v.position.x + x0) / 2;
        if (MirrorsY(mirrorMode)) v.position.y = (v.position.y + y0) / 2 + h / 2;
    }
    Mirror(list, r);
}

void ImageMirror::Sliced(std::vector<Vertex>& list, const engine::Rect& r) const {
    const engine::Image* image = Img();
    const engine::SpriteBorder& b = image->sprite->border;
    const float k = 1.0f / std::max(image->pixelsPerUnitMultiplier, 1e-3f);
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // Borders too wide for the rect shrink in proportion: 30 and 30 in a width of 40 become 20 and
    // 20. The second test keeps out a zero divisor.
    if (left + right > r.width && left + right > 0) {
        const float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float x0 = r.xMin(), y0 = r.yMin(), w = r.width, h = r.height;
    const Vec2 c = r.center();
    const bool squeezeX = mirrorMode == Mode::Horizontal || mirrorMode == Mode::Quarter;
    const bool squeezeY = mirrorMode == Mode::Vertical || mirrorMode == Mode::Quarter;
    for (Vertex& v : list) {
        if (squeezeX) {
            // Borders compare with the local x, as the stored half is laid out from the left edge.
            if (left > w / 2 && v.position.x >= c.x)
                v.position.x = c.x;
            else if (v.position.x >= left)
                v.position.x = (v.position.x + x0) / 2;
        }
        if (squeezeY) {
            if (bottom > h / 2 && v.position.y >= c.y)
                v.position.y = c.y;
            else if (v.position.y >= bottom)
                v.position.y = (v.position.y + y0) / 2;
        }
    }
    for (Vertex& v : list) {
        // HorizontalInverse skips the squeeze above, so this alone brings its mesh into the left
        // half: in a rect from 0 to 100, x 90 goes to 50.
        if (MirrorsX(mirrorMode)) v.position.x = std::min(v.position.x, x0 + w / 2);
        if (MirrorsY(mirrorMode)) v.position.y = std::max(v.position.y, y0 + h / 2);
    }
    // Triangles squeezed flat go: the last triangle takes their place, and that place is checked again.
    for (size_t i = 0; i + 2 < list.size();) {
        // Two corners in one place make a triangle flat, as when all its x values end on the
        // centre line and two corners share a y. With 12 vertices and a flat triangle at 3,
        // vertices 9 to 11 move to 3 and the list is cut to 9.
        const Vec2 a = list[i].position, p = list[i + 1].position, q = list[i + 2].position;
        if (Same(a, p) || Same(p, q) || Same(a, q)) {
            const size_t last = list.size() - 3;
            for (size_t k2 = 0; k2 < 3; ++k2) list[i + k2] = list[last + k2];
            list.resize(last);
            continue;
        }
        i += 3;
    }
    ListExtension::Reserve(list, static_cast<int>(list.size()) * (mirrorMode == Mode::Quarter ? 4 : 2));
    Mirror(list, r);
}

bool ImageMirror::Tiled(std::vector<Vertex>& list, const engine::Rect& r) const {
    const engine::Image* image = Img();
    // The inverse modes leave a tiled mesh untouched.
    if (mirrorMode == Mode::HorizontalInverse || mirrorMode == Mode::VerticalInverse) return false;
    if (!image->sprite) return false;
    if (list.size() < 3) return true;
    const engine::Sprite& sprite = *image->sprite;
    // Rect units per sprite pixel: at the reference density with a multiplier of 2, a sprite 64
    // wide makes tiles 32 wide.
    const float scale = engine::Image::kReferencePixelsPerUnit / std::max(sprite.pixelsPerUnit, 1e-3f) /
                        std::max(image->pixelsPerUnitMultiplier, 1e-3f);
    const float tileW = sprite.rect.width * scale, tileH = sprite.rect.height * scale;
    if (tileW <= 0 || tileH <= 0) return true;
    const Vec2 uvMin = sprite.UvAt({0, 0}), uvMax = sprite.UvAt(sprite.size());
    const bool flipU = mirrorMode == Mode::Horizontal || mirrorMode == Mode::Quarter;
    const bool flipV = mirrorMode == Mode::Vertical || mirrorMode == Mode::Quarter;
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        float xLo = list[i].position.x, xHi = xLo, yLo = list[i].position.y, yHi = yLo;
        for (size_t k = 1; k < 3; ++k) {
            xLo = std::min(xLo, list[i + k].position.x);
            xHi = std::max(xHi, list[i + k].position.x);
            yLo = std::min(yLo, list[i + k].position.y);
            yHi = std::max(yHi, list[i + k].position.y);
        }
        // The middle of the triangle's bounding box decides its tile, since a corner may lie on
        // the line between two tiles. With tiles 50 wide, a triangle from 50 to 100 has its middle
        // at 75, and 1.5 rounds down to column 1.
        const int column = static_cast<int>(std::floor(((xHi + xLo) / 2 - r.xMin()) / tileW));
        const int row = static_cast<int>(std::floor(((yHi + yLo) / 2 - r.yMin()) / tileH));
        for (size_t k = 0; k < 3; ++k) {
            Vec2& uv = list[i + k].uv;
            // Odd tiles swap the two ends of the sprite's range: with 0.2 to 0.6, u 0.2 becomes
            // 0.6. A tile cut off at 0.3 then runs from 0.6 to 0.5 and still joins the tile before
            // it.
            if (flipU && column % 2 != 0) uv.x = uvMin.x + uvMax.x - uv.x;
            if (flipV && row % 2 != 0) uv.y = uvMin.y + uvMax.y - uv.y;
        }
    }
    return true;
}

float ImageMirror::preferredWidth() const {
    const engine::Image* image = Img();
    if (!image) return 0;
    const bool doubled = mirrorMode == Mode::Horizontal || mirrorMode == Mode::Quarter;
    return image->preferredWidth() * (doubled ? 2 : 1);
}

float ImageMirror::preferredHeight() const {
    const engine::Image* image = Img();
    if (!image) return 0;
    const bool doubled = mirrorMode == Mode::Vertical || mirrorMode == Mode::Quarter;
    return image->preferredHeight() * (doubled ? 2 : 1);
}

void ImageMirror::SetNativeSize() {
    engine::Image* image = Img();
    if (!image || !image->sprite) return;
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Sprite& sprite = *image->sprite;
    // The inverse of the scale in Tiled. A 64 by 32 sprite at the reference density and multiplier
    // 1 gives 64 by 32, and Horizontal makes it 128 by 32.
    const float ppu = std::max(sprite.pixelsPerUnit, 1e-3f) / engine::Image::kReferencePixelsPerUnit *
                      std::max(image->pixelsPerUnitMultiplier, 1e-3f);
    Vec2 size{sprite.rect.width / ppu, sprite.rect.height / ppu};
    if (mirrorMode == Mode::Horizontal || mirrorMode == Mode::Quarter) size.x *= 2;
    if (mirrorMode == Mode::Vertical || mirrorMode == Mode::Quarter) size.y *= 2;
    // sizeDelta is added to the span between the anchors, so they are brought to one point first
    // to make it the size itself.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(size);
    SetGraphicDirty();
}

void ImageMirror::Fields(ImageMirror& c, engine::TemplateFieldVisitor& v) {
    v.Enum("mirrorMode", c.mirrorMode, {"Horizontal", "Vertical", "Quarter", "HorizontalInverse", "VerticalInverse"});
}

}  // namespace game
