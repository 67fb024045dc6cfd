#pragma once
// The scene's waypoints and the path builder: a draw that spreads the butterflies over the free waypoints,
// and a bent Bezier path to the one drawn (quadratic, or S-shaped when the way is long).
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace game {

class Waypoint;

class WaypointSlots : public engine::Component {
    ENGINE_COMPONENT(WaypointSlots)
public:
    static constexpr int SegmentNum = 20;
    static constexpr float MinimumDistance = 3.8f;  // world units
    static constexpr int TryMaxCount = 4;
    static constexpr float FlySpeed = 1.9f;  // world units per second
    static constexpr float Offset = 50;      // screen pixels
    static constexpr const char* WaypointNameFormat = "Waypoint_{0}";

    // Keeps the children "Waypoint_{i}" that lie inside the screen, hides the others.
    void Init();
    bool IsInView(engine::Vec3 worldPosition) const;
    void InitSlots();
    // None when no waypoint is on screen: nothing can fly then.
    Waypoint* GetNextWaypoint();
    // The path from nowPos to point (or to the waypoint finally drawn, which `callback` is told), start excluded.
    std::vector<engine::Vec3> GetBezierPath(engine::Vec3 nowPos, Waypoint* point,
                                            const std::function<void(Waypoint*)>& callback);
    float GetFlyTime() const { return _timeFly; }

    void MatchBezierPath(engine::Vec3 now, Waypoint* point);
    void CalculatePaths2(engine::Vec3 now, engine::Vec3 end, bool isShort);
    void CalculatePaths3(engine::Vec3 now, engine::Vec3 end);
    static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float percent);
    static engine::Vec3 RotateRound(engine::Vec3 position, engine::Vec3 center, engine::Vec3 axis, float angle);

    const std::vector<Waypoint*>& Waypoints() const { return _waypoints; }
    // For tests: the waypoints to use, as Init would have found them.
    void SetWaypoints(std::vector<Waypoint*> waypoints) { _waypoints = std::move(waypoints); }
    int LastPointIndex() const { return _lastPointIndex; }
    // The control points of the last path (the second equals the first on a quadratic path).
    engine::Vec3 ControlPoint1() const { return _tempControlPoint1; }
    engine::Vec3 ControlPoint2() const { return _tempControlPoint2; }
    bool LastPathWasCubic() const { return _lastCubic; }

private:
    std::vector<Waypoint*> _waypoints;
    Waypoint* _waypoint = nullptr;
    std::vector<Waypoint*> _unLockWaypoints;
    int _lastPointIndex = -1;
    engine::Vec3 _tempTargetPos{}, _tempControlPoint1{}, _tempControlPoint2{}, _tempBetweenPoint1{},
        _tempBetweenPoint2{};
    std::vector<engine::Vec3> _tempPaths;
    float _timeFly = 0;
    int _tryCount = 0;
    bool _lastCubic = false;
};

}  // namespace game
