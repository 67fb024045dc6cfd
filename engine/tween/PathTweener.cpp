/*
 * Moves a point along straight segments by distance travelled. Startup measures the path once;
 * after that Render and SetState turn time into eased progress, progress into a distance, and
 * PointAt turns the distance into a position and the index of the last point reached. Render
 * reports waypoints through the callback, while SetState moves silently.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<PathTweener> PathTweener::Make(Getter getter, Setter setter, std::vector<Vec3> waypoints,
                                               float duration) {
    auto t = std::shared_ptr<PathTweener>(new PathTweener());
    t->_getter = std::move(getter);
    t->_setter = std::move(setter);
    t->_waypoints = std::move(waypoints);
    // A duration of 0 makes EasedProgress return the end of the ease.
    t->_duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    return t;
}

void PathTweener::Startup() {
    _points.clear();
    _points.reserve(_waypoints.size() + 1);
    _points.push_back(_getter ? _getter() : Vec3{});
    for (const auto& p : _waypoints) _points.push_back(p);
    _cumulative.reserve(_waypoints.size() + 1);
    // Runs parallel to _points: segments of length 3 and 4 give {0, 3, 7}.
    _cumulative.assign(1, 0.0f);
    _total = 0;
    for (size_t i = 1; i < _points.size(); ++i) {
        _total += Vec3::Distance(_points[i - 1], _points[i]);
        _cumulative.push_back(_total);
    }
}

Vec3 PathTweener::PointAt(float distance, int& segment) const {
    if (_points.size() < 2 || _total <= 0) {
        segment = static_cast<int>(_points.size()) - 1;
        return _points.empty() ? Vec3{} : _points.back();
    }
    // Eases that overshoot, such as OutBack, are held at the ends of the path.
    distance = math::Clamp(distance, 0, _total);
    // With {0, 3, 7}, distance 5 gives k = 2, segment 1 and t = (5 - 3) / 4 = 0.5.
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
    size_t k = static_cast<size_t>(it - _cumulative.begin());  // first point beyond `distance`
    if (k >= _points.size()) {
        segment = static_cast<int>(_points.size()) - 1;
        return _points.back();
    }
    segment = static_cast<int>(k) - 1;
    const float len = _cumulative[k] - _cumulative[k - 1];
    const float t = len > 0 ? (distance - _cumulative[k - 1]) / len : 1.0f;
    return Vec3::Lerp(_points[k - 1], _points[k], t);
}

void PathTweener::SetState(float position, int loop) {
    float p = IsBackward(loop) ? _duration - position : position;
    int segment = 0;
    const Vec3 v = PointAt(EasedProgress(p) * _total, segment);
    if (_setter) _setter(v);
    // Marks the points up to here as reported, so the next Render in this loop starts after them.
    _lastWaypoint = segment;
}

float PathTweener::Render(float /*from*/, float to, int loop) {
    float p = IsBackward(loop) ? _duration - to : to;
    int segment = 0;
    const Vec3 v = PointAt(EasedProgress(p) * _total, segment);
    if (_setter) _setter(v);
    // Report every waypoint passed, in order, even several in one step.
    while (_lastWaypoint < segment) {
        ++_lastWaypoint;
        if (_onWaypoint) _onWaypoint(_lastWaypoint);
        // _lastWaypoint keeps its place, so waypoints left over can be reported by a later Render.
        if (Stopped()) break;
    }
    return to;
}

}  // namespace engine
