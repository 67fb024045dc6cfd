#pragma once
// A polyline drawn as a strip of quads, in world space or in its node's space, with widths and colours
// interpolated from start to end. It sorts by its own (sorting layer, order), like particles.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

class LineRenderer : public SortedDrawable {
    ENGINE_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    Vec3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vec3{}; }

    void Draw(DrawContext& context) override;

private:
    Mesh _mesh;
};

}  // namespace engine
