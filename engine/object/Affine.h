/*
 * Builds, combines, inverts and takes apart 2D transforms held as a 2x2 matrix plus an offset, all
 * as plain values.
 */
#pragma once
// 2D affine transform (rotation about z, scale, translation); z of positions passes through unchanged.
#include <cmath>

#include "engine/base/Math.h"

namespace engine {

struct Affine2 {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. 90 degrees with scale (2, 3) gives about a = 0, b =
    // 2, c = -3, d = 0.
    static Affine2 Compose(Vec2 position, float rotationDeg, Vec2 scale) {
        float r = rotationDeg * math::kDeg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    // The right-hand transform is applied first, so a parent goes on the left of its child.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A transform flattened to nearly no area has no usable inverse; the identity is returned
        // instead.
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    float RotationDeg() const { return std::atan2(b, a) * math::kRad2Deg; }
    Vec2 Scale() const {
        float sx = std::sqrt(a * a + b * b);
        float det = Determinant();
        // Mirroring always lands in y: scale (-1, 1) reads back as (1, -1) with half a turn.
        float sy = sx > 0 ? det / sx : std::sqrt(c * c + d * d);
        return {sx, sy};
    }
};

}  // namespace engine
