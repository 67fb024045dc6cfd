/*
 * Picks targets for butterfly flights and builds the curved paths to them. Init collects the
 * waypoints that lie within the camera's view, and InitSlots clears their locks and the memory of
 * the last draw. GetBezierPath settles on a target far enough away, redrawing through
 * GetNextWaypoint if needed, then samples a curve with one or two bends. Locks are only read when
 * drawing, so whoever starts a flight must set them, for which the callback receives the final
 * waypoint.
 */
#include "meta/butterfly/WaypointSlots.h"

#include <cmath>

#include "core/D.h"
#include "engine/loop/Random.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Camera.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/Waypoint.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WaypointSlots);
ENGINE_REGISTER_COMPONENT(Waypoint);

namespace {
// A vector of almost no length gives zero instead of a division by zero; a control point built
// from it then stays on its base point.
engine::Vec3 Unit(engine::Vec3 v) {
    const float length = v.Length();
    return length < 0.00001f ? engine::Vec3{} : v / length;
}

// The Bezier curves, at t in [0, 1].
engine::Vec3 Quadratic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}
engine::Vec3 Cubic(engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}
}  // namespace

void WaypointSlots::Init() {
    _waypoints.clear();
    engine::Node* node = GetNode();
    const size_t count = node->ChildCount();
    for (size_t i = 0; i < count; ++i) {
        // Children are looked up by number, not by order; a missing number is skipped without
        // ending the search.
        engine::Node* child = node->FindChild(D::SafeFormat(WaypointNameFormat, i));
        if (!child) continue;
        const bool inView = IsInView(child->Position());
        // Waypoints out of view are switched off and left out of the list, so no flight can pick
        // them. View is judged once per Init and needs another call after the camera moves.
        child->SetActive(inView);
        if (!inView) continue;
        Waypoint* waypoint = child->GetComponent<Waypoint>();
        if (!waypoint) waypoint = child->AddComponent<Waypoint>();
        _waypoints.push_back(waypoint);
    }
}

bool WaypointSlots::IsInView(engine::Vec3 worldPosition) const {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a main camera nothing counts as in view, so Init ends with an empty list.
    if (!camera) return false;
    const engine::Vec3 p = camera->WorldToScreenPoint(worldPosition);
    const auto w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    return p.x > Offset && p.y > Offset && p.x < w - Offset && p.y < h - Offset;
}

void WaypointSlots::InitSlots() {
    _lastPointIndex = -1;
    for (Waypoint* waypoint : _waypoints) waypoint->InitLockState();
}

// Prefers unlocked waypoints, but draws from all of them when every one is locked, so null comes
// back only when there are none at all.
Waypoint* WaypointSlots::GetNextWaypoint() {
    if (_waypoints.empty()) return nullptr;
    engine::Random& random = ButterflyHandler::Rand();
    _unLockWaypoints.clear();
    for (Waypoint* waypoint : _waypoints)
        if (!waypoint->_isLock) _unLockWaypoints.push_back(waypoint);
    const std::vector<Waypoint*>& from = _unLockWaypoints.empty() ? _waypoints : _unLockWaypoints;
    const int size = static_cast<int>(from.size());
    int at = random.Range(0, size);
    // A repeat of the last draw is drawn once more; the second draw stands.
    if (!_unLockWaypoints.empty() && at == _lastPointIndex) at = random.Range(0, size);
    at = std::clamp(at, 0, size - 1);
    _lastPointIndex = at;
    return from[static_cast<size_t>(at)];
}

// The waypoint handed to the callback may differ from the one passed in, because a target too near
// is replaced.
std::vector<engine::Vec3> WaypointSlots::GetBezierPath(engine::Vec3 nowPos, Waypoint* point,
                                                       const std::function<void(Waypoint*)>& callback) {
    MatchBezierPath(nowPos, point);
    if (callback) callback(_waypoint);
    return _tempPaths;
}

void WaypointSlots::MatchBezierPath(engine::Vec3 now, Waypoint* point) {
    float d = 0;
    while (point) {
        _tempTargetPos = point->GetNode()->Position();
        d = engine::Vec3::Distance(now, _tempTargetPos);
        // A target nearer than MinimumDistance is drawn again. Counting from 0, this allows
        // TryMaxCount + 1 redraws before the last one is accepted however near, which keeps the
        // loop finite when all waypoints lie close.
        if (d >= MinimumDistance || _tryCount > TryMaxCount) break;
        Waypoint* next = GetNextWaypoint();
        if (!next) break;
        point = next;
        ++_tryCount;
    }
    _waypoint = point;
    const bool isShort = d < MinimumDistance;
    _tryCount = 0;
    // Time follows the straight distance, so a curved flight covers its longer way in the same
    // time.
    _timeFly = d / FlySpeed;
    engine::Random& random = ButterflyHandler::Rand();
    const float r = random.Value();
    _tempPaths.clear();
    // Far targets get the S-shaped cubic about half the time; the rest get a single bend.
    _lastCubic = d > MinimumDistance && r >= 0.5f;
    if (_lastCubic) {
        CalculatePaths3(now, _tempTargetPos);
        // Sampling starts at 1, so the current position is not in the path, and the last sample at
        // t = 1 is the target itself.
        for (int i = 1; i <= SegmentNum; ++i)
            _tempPaths.push_back(
                Cubic(now, _tempControlPoint1, _tempControlPoint2, _tempTargetPos, static_cast<float>(i) / SegmentNum));
    } else {
        CalculatePaths2(now, _tempTargetPos, isShort);
        for (int i = 1; i <= SegmentNum; ++i)
            _tempPaths.push_back(
                Quadratic(now, _tempControlPoint1, _tempTargetPos, static_cast<float>(i) / SegmentNum));
    }
}

void WaypointSlots::CalculatePaths2(engine::Vec3 now, engine::Vec3 end, bool isShort) {
    engine::Random& random = ButterflyHandler::Rand();
    _tempBetweenPoint1 = GetBetweenPoint(now, end, 0.5f);
    const float k = isShort ? 0.5f : random.Range(1.0f, 1.5f);
    // The point is set k beyond the middle towards the end, then turned a quarter about the
    // middle, which puts it k to one side of the line. From (0,0) to (4,0) with k = 1 it goes from
    // (3,0) to (2,1) or (2,-1).
    const engine::Vec3 c = _tempBetweenPoint1 + Unit(end - _tempBetweenPoint1) * k;
    const float r2 = random.Value();
    _tempControlPoint1 = RotateRound(c, _tempBetweenPoint1, {0, 0, 1}, r2 >= 0.5f ? -90.0f : 90.0f);
    _tempControlPoint2 = _tempControlPoint1;
}

// One draw of r sets both turns, with opposite signs, so the control points lie on opposite sides
// and the path bends like an S. From (0,0) to (10,0) with k = 2 and r = 0.7 they are (4.5,-2) and
// (5.5,2).
void WaypointSlots::CalculatePaths3(engine::Vec3 now, engine::Vec3 end) {
    engine::Random& random = ButterflyHandler::Rand();
    const float r = random.Value();
    const float k = random.Range(1.5f, 2.0f);
    _tempBetweenPoint1 = GetBetweenPoint(now, end, 0.45f);
    _tempControlPoint1 = RotateRound(_tempBetweenPoint1 + Unit(end - _tempBetweenPoint1) * k, _tempBetweenPoint1,
                                     {0, 0, 1}, r >= 0.5f ? -90.0f : 90.0f);
    _tempBetweenPoint2 = GetBetweenPoint(now, end, 0.55f);
    _tempControlPoint2 = RotateRound(_tempBetweenPoint2 + Unit(end - _tempBetweenPoint2) * k, _tempBetweenPoint2,
                                     {0, 0, 1}, r >= 0.5f ? 90.0f : -90.0f);
}

engine::Vec3 WaypointSlots::GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float percent) {
    const engine::Vec3 v = end - start;
    const float length = v.Length();
    if (length < 0.00001f) return start;
    return start + v / length * (length * percent);
}

// Positive angles turn counterclockwise about +z: (1,0) round the origin by 90 degrees becomes
// (0,1). An axis with negative z reverses the turn, and x and y of the axis are ignored.
engine::Vec3 WaypointSlots::RotateRound(engine::Vec3 position, engine::Vec3 center, engine::Vec3 axis, float angle) {
    // Only turns about z occur: the scene is flat.
    const float sign = axis.z < 0 ? -1.0f : 1.0f;
    const float rad = sign * angle * static_cast<float>(M_PI) / 180.0f;
    const engine::Vec3 v = position - center;
    const float c = std::cos(rad), s = std::sin(rad);
    return center + engine::Vec3{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace game
