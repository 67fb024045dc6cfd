#pragma once
// Moves a point along a list of waypoints (straight segments, constant speed over the whole path),
// starting from where the target is when the tween starts.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class PathTweener final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;
    // Index into the whole path: 0 is the start position, k the k-th given waypoint.
    using WaypointCallback = std::function<void(int)>;

    static std::shared_ptr<PathTweener> Make(Getter getter, Setter setter, std::vector<Vec3> waypoints, float duration);

    // Called when the tween starts (0) and each time it passes a waypoint.
    PathTweener& OnWaypointChange(WaypointCallback cb) {
        _onWaypoint = std::move(cb);
        return *this;
    }
    const std::vector<Vec3>& Points() const { return _points; }
    float PathLength() const { return _total; }

protected:
    float LoopDuration() const override { return _duration; }
    void Startup() override;
    float Render(float from, float to, int loop) override;
    void SetState(float position, int loop) override;
    void BeginLoop(int /*loop*/) override { _lastWaypoint = -1; }

private:
    PathTweener() = default;
    Vec3 PointAt(float distance, int& segment) const;

    Getter _getter;
    Setter _setter;
    WaypointCallback _onWaypoint;
    std::vector<Vec3> _waypoints;
    std::vector<Vec3> _points;  // start + waypoints
    std::vector<float> _cumulative;
    float _total = 0;
    float _duration = 0;
    int _lastWaypoint = -1;
};

using PathTweenerPtr = std::shared_ptr<PathTweener>;

}  // namespace engine
