/*
 * Builds tweens out of getter and setter closures and hands each one to the manager of the player
 * that is current at that moment. Node tweens go through NodeTween, or through Path for waypoints,
 * and their closures look the node up through a handle at every call. The start value is not read
 * here: the getter runs when the tween first plays, so options such as snapping or the rotate mode
 * can still be set on the returned tween. The end of the file holds the awaitable view of a tween
 * and the angle arithmetic.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/loop/Player.h"
#include "engine/object/Node.h"

namespace engine {
namespace {

// For code that runs without a player (tools, some tests): it holds tweens but never moves them.
TweenManager& SpareManager() {
    static TweenManager spare;
    return spare;
}

// Shared base of the transform tweens. The target is set after To has already added the tween to
// the manager, which works because adding does not start it. KillTarget and the manager's check
// for a dead target go by this target.
template <class T>
TweenerPtr<T> NodeTween(Node* node, std::function<T(Node&)> get, std::function<void(Node&, const T&)> set, T end,
                        float duration) {
    // The closures keep a handle and not the raw pointer, since the tween can outlive the node.
    // With the node gone the getter yields a default value and the setter does nothing.
    Handle<Node> h(node);
    auto t = Tweens::To<T>(
        [h, get] {
            Node* n = h.GetLive();
            return n ? get(*n) : T{};
        },
        [h, set](const T& v) {
            if (Node* n = h.GetLive()) set(*n, v);
        },
        end, duration);
    t->SetTarget(node);
    return t;
}

// The end angle can't be settled here because the start is still unread, so both branches leave
// the work to the tween's startup. With LocalAxisAdd, start 30 and end 90 finish at 120.
// FastBeyond360 needs no change: the plain interpolation already runs straight to the given angle.
void ApplyRotateMode(Tweener<float>& t, RotateMode mode) {
    if (mode == RotateMode::LocalAxisAdd) {
        t.SetRelative(true);
    } else if (mode == RotateMode::Fast) {
        // Start 350 and end 10 give a difference of 20, so the end becomes 370 and the node turns
        // 20 degrees forward instead of 340 back.
        t.SetStartAdjust([](const float& start, float& end) { end = start + Tweens::DeltaAngle(start, end); });
    }
}

}  // namespace

// Looked up anew at each call, so kills and queries made through Tweens reach the tweens of the
// player that is current now, not those made under another one.
TweenManager& Tweens::Manager() {
    Player* p = Player::Current();
    return p ? p->Service<TweenManager>() : SpareManager();
}

TweenerPtr<float> Tweens::ToAlpha(const std::function<Color()>& getter, const std::function<void(const Color&)>& setter,
                                  float endAlpha, float duration) {
    return To<float>([getter] { return getter().a; },
                     [getter, setter](const float& a) {
                         // The whole colour is read back before the write, so a change made to
                         // red, green or blue by other code during the tween is kept.
                         Color c = getter();
                         c.a = a;
                         setter(c);
                     },
                     endAlpha, duration);
}

PathTweenerPtr Tweens::Path(PathTweener::Getter getter, PathTweener::Setter setter, std::vector<Vec3> waypoints,
                            float duration) {
    auto t = PathTweener::Make(std::move(getter), std::move(setter), std::move(waypoints), duration);
    Manager().Add(t);
    return t;
}

SequencePtr Tweens::MakeSequence() {
    auto s = Sequence::Make();
    // The manager shares ownership from here on, so the caller may drop the returned pointer and
    // the sequence still plays. It is added while empty; steps are appended afterwards.
    Manager().Add(s);
    return s;
}

TweenerPtr<Vec3> Tweens::Move(Node* node, Vec3 world, float duration, bool snapping) {
    auto t = NodeTween<Vec3>(
        node, [](Node& n) { return n.Position(); }, [](Node& n, const Vec3& v) { n.SetPosition(v); }, world, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> Tweens::MoveX(Node* node, float worldX, float duration, bool snapping) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.Position().x; },
        [](Node& n, const float& x) {
            // Reading the position again at every step lets a MoveX and a MoveY run on one node
            // together without undoing each other.
            Vec3 p = n.Position();
            p.x = x;
            n.SetPosition(p);
        },
        worldX, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> Tweens::MoveY(Node* node, float worldY, float duration, bool snapping) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.Position().y; },
        [](Node& n, const float& y) {
            Vec3 p = n.Position();
            p.y = y;
            n.SetPosition(p);
        },
        worldY, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<Vec3> Tweens::LocalMove(Node* node, Vec3 local, float duration, bool snapping) {
    auto t = NodeTween<Vec3>(
        node, [](Node& n) { return n.LocalPosition(); }, [](Node& n, const Vec3& v) { n.SetLocalPosition(v); }, local,
        duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> Tweens::LocalMoveX(Node* node, float x, float duration, bool snapping) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.LocalPosition().x; },
        [](Node& n, const float& v) {
            // The same read, change and write as in MoveX, but in the parent's space.
            Vec3 p = n.LocalPosition();
            p.x = v;
            n.SetLocalPosition(p);
        },
        x, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<float> Tweens::LocalMoveY(Node* node, float y, float duration, bool snapping) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.LocalPosition().y; },
        [](Node& n, const float& v) {
            Vec3 p = n.LocalPosition();
            p.y = v;
            n.SetLocalPosition(p);
        },
        y, duration);
    t->SetSnapping(snapping);
    return t;
}

TweenerPtr<Vec3> Tweens::Scale(Node* node, Vec3 scale, float duration) {
    return NodeTween<Vec3>(
        node, [](Node& n) { return n.LocalScale(); }, [](Node& n, const Vec3& v) { n.SetLocalScale(v); }, scale,
        duration);
}

TweenerPtr<Vec3> Tweens::Scale(Node* node, float scale, float duration) {
    // All three axes get the same end value, z included.
    return Scale(node, Vec3{scale, scale, scale}, duration);
}

TweenerPtr<float> Tweens::ScaleX(Node* node, float x, float duration) {
    return NodeTween<float>(
        node, [](Node& n) { return n.LocalScale().x; },
        [](Node& n, const float& v) {
            Vec3 s = n.LocalScale();
            s.x = v;
            n.SetLocalScale(s);
        },
        x, duration);
}

TweenerPtr<float> Tweens::ScaleY(Node* node, float y, float duration) {
    return NodeTween<float>(
        node, [](Node& n) { return n.LocalScale().y; },
        [](Node& n, const float& v) {
            Vec3 s = n.LocalScale();
            s.y = v;
            n.SetLocalScale(s);
        },
        y, duration);
}

TweenerPtr<float> Tweens::RotateZ(Node* node, float degrees, float duration, RotateMode mode) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.RotationZ(); }, [](Node& n, const float& v) { n.SetRotationZ(v); }, degrees,
        duration);
    // Must come before the tween first plays, as the mode takes effect when the start angle is
    // read.
    ApplyRotateMode(*t, mode);
    return t;
}

TweenerPtr<float> Tweens::LocalRotateZ(Node* node, float degrees, float duration, RotateMode mode) {
    auto t = NodeTween<float>(
        node, [](Node& n) { return n.LocalRotationZ(); }, [](Node& n, const float& v) { n.SetLocalRotationZ(v); },
        degrees, duration);
    ApplyRotateMode(*t, mode);
    return t;
}

PathTweenerPtr Tweens::PathMove(Node* node, std::vector<Vec3> waypoints, float duration) {
    // Paths have their own tweener type, so the handle closures of NodeTween are repeated here
    // around Path.
    Handle<Node> h(node);
    auto t = Path(
        [h] {
            Node* n = h.GetLive();
            return n ? n->Position() : Vec3{};
        },
        [h](const Vec3& v) {
            if (Node* n = h.GetLive()) n->SetPosition(v);
        },
        std::move(waypoints), duration);
    t->SetTarget(node);
    return t;
}

PathTweenerPtr Tweens::LocalPathMove(Node* node, std::vector<Vec3> waypoints, float duration) {
    Handle<Node> h(node);
    auto t = Path(
        [h] {
            Node* n = h.GetLive();
            return n ? n->LocalPosition() : Vec3{};
        },
        [h](const Vec3& v) {
            if (Node* n = h.GetLive()) n->SetLocalPosition(v);
        },
        std::move(waypoints), duration);
    t->SetTarget(node);
    return t;
}

namespace {
// Lets a routine wait on a tween by polling its state. It shares ownership, so the state stays
// readable after the manager has dropped the tween.
class TweenCompletion final : public AsyncRequest {
public:
    explicit TweenCompletion(TweenPtr tween) : _tween(std::move(tween)) {}
    // A missing tween counts as done, and so does a killed one; otherwise a routine waiting on it
    // would never resume.
    bool IsDone() const override { return !_tween || !_tween->IsActive() || _tween->IsComplete(); }
    float Progress() const override {
        if (IsDone()) return 1;
        const float d = _tween->Duration();
        // Half a second into a tween of 2 seconds gives 0.25. A zero duration reports 0 until the
        // tween is done, which avoids dividing by zero.
        return d > 0 ? math::Clamp01(_tween->Elapsed() / d) : 0.0f;
    }

private:
    TweenPtr _tween;
};
}  // namespace

std::shared_ptr<AsyncRequest> Tweens::Completion(const TweenPtr& tween) {
    return std::make_shared<TweenCompletion>(tween);
}

void Tweens::KillAndReset(TweenPtr& tween, bool complete) {
    // This goes to the tween directly, so the manager's entry stays until its next Sweep. Since
    // the pointer is cleared below, a second call does nothing.
    if (tween) tween->Kill(complete);
    tween.reset();
}

float Tweens::DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference and leaves it between -360 and 360, so one correction
    // is enough. From 10 to 350 gives 340, then -20; from 0 to -180 gives -180, then 180, so a
    // half turn always comes out positive.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace engine
