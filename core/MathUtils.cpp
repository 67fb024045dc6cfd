/*
 * Evaluates quadratic and cubic Bezier curves, samples them into point lists at even steps of t,
 * and compares floats within a tolerance. The sideways-bent path only derives a control point and
 * then hands over to the explicit quadratic form.
 */
#include "core/MathUtils.h"

#include <cmath>

namespace game {

MathUtils::Vector3 MathUtils::Bezier2(Vector3 startPos, Vector3 controlPos, Vector3 endPos, float t) {
    const float u = 1 - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped.
    return startPos * (u * u) + controlPos * (2 * t * u) + endPos * (t * t);
}

MathUtils::Vector3 MathUtils::Bezier3(Vector3 startPos, Vector3 controlPos1, Vector3 controlPos2, Vector3 endPos,
                                      float t) {
    const float u = 1 - t;
    return startPos * (u * u * u) + controlPos1 * (3 * t * u * u) + controlPos2 * (3 * t * t * u) +
           endPos * (t * t * t);
}

std::vector<MathUtils::Vector3> MathUtils::Bezier2Path(Vector3 startPos, Vector3 controlPos, Vector3 endPos,
                                                       int pointCount) {
    std::vector<Vector3> points;
    if (pointCount <= 0) return points;
    points.reserve(static_cast<size_t>(pointCount));
    for (int i = 1; i <= pointCount; ++i) {
        // Integer division would give 0 for every i below pointCount, hence the casts.
        points.push_back(Bezier2(startPos, controlPos, endPos, static_cast<float>(i) / static_cast<float>(pointCount)));
    }
    return points;
}

std::vector<MathUtils::Vector3> MathUtils::Bezier3Path(Vector3 startPoint, Vector3 controlPoint1, Vector3 controlPoint2,
                                                       Vector3 endPoint, int segmentNum) {
    std::vector<Vector3> points;
    if (segmentNum <= 0) return points;
    points.reserve(static_cast<size_t>(segmentNum));
    for (int i = 1; i <= segmentNum; ++i) {
        points.push_back(Bezier3(startPoint, controlPoint1, controlPoint2, endPoint,
                                 static_cast<float>(i) / static_cast<float>(segmentNum)));
    }
    return points;
}

std::vector<MathUtils::Vector3> MathUtils::Bezier2Path(Vector3 startPos, float distance, Vector3 endPos, int pointCount,
                                                       float centerPosRate) {
    const Vector3 along = startPos - endPos;
    Vector3 side(along.y, -along.x, 0);  // turned by -90 degrees about the view axis
    const float length = side.Length();
    // Start and end that coincide in x and y have no sideways direction; the zero vector avoids
    // dividing by zero, and `distance` then has no effect.
    side = length > 1e-5f ? side / length : Vector3();
    // From (0,0) to (10,0) side is (0,1), so distance 3 and rate 0.5 put the control point at
    // (5,3).
    const Vector3 control = startPos + (endPos - startPos) * centerPosRate + side * distance;
    return Bezier2Path(startPos, control, endPos, pointCount);
}

bool MathUtils::Approximately(float a, float b, float threshold) {
    return std::fabs(a - b) < threshold;
}

}  // namespace game
