#pragma once
// The arithmetic the vertical grid lists share: n items to a row, rows centred, one pitch per row.
#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace game {

struct LoopGrid {
    int perRow = 1;
    engine::Vec2 itemSize{};
    float gap = 0;  // between the items of a row
    float pitch = 1;
    float offset = 0;

    int Row(int index) const { return FloorDiv(index, perRow); }
    int Column(int index) const { return index - Row(index) * perRow; }
    engine::Vec2 ItemPosition(int index) const {
        const float n = static_cast<float>(perRow);
        const float x = itemSize.x / 2 + (itemSize.x + gap) * static_cast<float>(Column(index)) -
                        (itemSize.x * n + gap * (n - 1)) / 2;
        return {x, -static_cast<float>(Row(index)) * pitch - itemSize.y / 2 - offset};
    }
    float ContentHeight(int total) const { return static_cast<float>(CeilDiv(total, perRow)) * pitch; }
    // The first index of the row at a content position, clamped to the list.
    int IndexAt(float y, int total) const {
        const float rows = std::floor((y + offset) / pitch);
        const float bounded = std::clamp(rows, -1e8f, 1e8f);  // NaN and wild positions stay in range
        return Clamp(perRow * static_cast<int>(std::isnan(bounded) ? 0.0f : bounded), total);
    }
    // Where a fill starts: a row back at the last index, one item back at any other but the first.
    int FillStart(int current, int total) const {
        if (current == total - 1) return current - perRow;
        return current > 0 ? current - 1 : current;
    }
    // The index a finished drag points at: whole pitches moved, as rows, from `current`.
    int DragTarget(int current, float startY, float endY, int total) const {
        const float d = std::fabs(startY - endY);
        if (!(d > pitch)) return Clamp(current, total);
        const int rows = static_cast<int>(std::min(d / pitch, 1e8f));
        const int step = rows * perRow;
        return Clamp(endY > startY ? current + step : current - step, total);
    }

    static int Clamp(int index, int total) { return std::max(0, std::min(index, total - 1)); }
    static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    static int CeilDiv(int a, int b) { return a > 0 ? (a + b - 1) / b : 0; }
};

}  // namespace game
