#pragma once
// Bezier points and paths for the flying effects, and a tolerance comparison.
#include <vector>

#include "engine/base/Math.h"

namespace game {

class MathUtils {
public:
    using Vector3 = engine::Vec3;

    static Vector3 Bezier2(Vector3 startPos, Vector3 controlPos, Vector3 endPos, float t);
    static Vector3 Bezier3(Vector3 startPos, Vector3 controlPos1, Vector3 controlPos2, Vector3 endPos, float t);

    // Points at t = i / pointCount for i = 1 ... pointCount: the start is left out, the end is last.
    static std::vector<Vector3> Bezier2Path(Vector3 startPos, Vector3 controlPos, Vector3 endPos, int pointCount);
    static std::vector<Vector3> Bezier3Path(Vector3 startPoint, Vector3 controlPoint1, Vector3 controlPoint2,
                                            Vector3 endPoint, int segmentNum);
    // A path bent sideways by `distance` (to the left of start -> end for a positive one, y up), its
    // control point `centerPosRate` of the way along.
    static std::vector<Vector3> Bezier2Path(Vector3 startPos, float distance, Vector3 endPos, int pointCount,
                                            float centerPosRate);

    // |a - b| < threshold; equal to the threshold is false.
    static bool Approximately(float a, float b, float threshold);
};

}  // namespace game
