/*
 * Rebuilds the whole mesh on each Draw: one pass measures the line, a second emits a separate quad
 * per segment. Only x and y count; z is ignored.
 */
#include "engine/ui/LineRenderer.h"

#include <cmath>

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Draw(DrawContext& context) {
    _mesh.Clear();
    size_t n = positions.size();
    if (n < 2) return;
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += (positions[i].xy() - positions[i - 1].xy()).Length();
    float run = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 a = positions[i].xy(), b = positions[i + 1].xy();
        Vec2 d = b - a;
        float len = d.Length();
        // Skips repeated points, whose zero length would break the division for the normal below.
        if (len <= 1e-6f) continue;
        // Fractions of the total length, not of the point count: segments of 3 and 1 give 0 to
        // 0.75, then 0.75 to 1.
        float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + len) / total : 1;
        run += len;
        Vec2 nrm{-d.y / len, d.x / len};
        float w0 = math::Lerp(startWidth, endWidth, t0) / 2, w1 = math::Lerp(startWidth, endWidth, t1) / 2;
        Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        // Taken before the pushes, so the indices point at this quad's own four vertices.
        int base = static_cast<int>(_mesh.vertices.size());
        _mesh.vertices.push_back({a - nrm * w0, {0, 0}, c0});
        _mesh.vertices.push_back({a + nrm * w0, {0, 1}, c0});
        _mesh.vertices.push_back({b + nrm * w1, {1, 1}, c1});
        _mesh.vertices.push_back({b - nrm * w1, {1, 0}, c1});
        _mesh.AddTriangle(base, base + 1, base + 2);
        _mesh.AddTriangle(base + 2, base + 3, base);
    }
    Affine2 m = useWorldSpace ? Affine2{} : GetNode()->LocalToWorld();
    context.DrawMesh(_mesh, m, Texture::White().get(), Color::White());
}

}  // namespace engine
