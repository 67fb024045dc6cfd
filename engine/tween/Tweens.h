#pragma once
// The tween functions the game calls: value tweens through a getter and setter, tweens of node
// transforms, paths, sequences, and kills by id or target. Every tween made here is added to the current
// player's manager and starts playing in the frame it was made (a sequence once it has steps).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/loop/Routine.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Node;

enum class RotateMode {
    Fast,           // the shortest way to the end angle
    FastBeyond360,  // straight from the start angle to the end angle, full turns included
    LocalAxisAdd,   // the end angle is added to the start angle
};

class Tweens {
public:
    // The current player's manager (a spare one, never advanced, when no player exists).
    static TweenManager& Manager();

    template <class T>
    static TweenerPtr<T> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, T end,
                            float duration) {
        auto t = Tweener<T>::Make(std::move(getter), std::move(setter), end, duration);
        Manager().Add(t);
        return t;
    }
    // Only the alpha channel moves; red, green and blue are read fresh at every step.
    static TweenerPtr<float> ToAlpha(const std::function<Color()>& getter,
                                     const std::function<void(const Color&)>& setter, float endAlpha, float duration);
    static PathTweenerPtr Path(PathTweener::Getter getter, PathTweener::Setter setter, std::vector<Vec3> waypoints,
                               float duration);
    static SequencePtr MakeSequence();

    // --- node transforms (target = the node) ---
    static TweenerPtr<Vec3> Move(Node* node, Vec3 world, float duration, bool snapping = false);
    static TweenerPtr<float> MoveX(Node* node, float worldX, float duration, bool snapping = false);
    static TweenerPtr<float> MoveY(Node* node, float worldY, float duration, bool snapping = false);
    static TweenerPtr<Vec3> LocalMove(Node* node, Vec3 local, float duration, bool snapping = false);
    static TweenerPtr<float> LocalMoveX(Node* node, float x, float duration, bool snapping = false);
    static TweenerPtr<float> LocalMoveY(Node* node, float y, float duration, bool snapping = false);
    static TweenerPtr<Vec3> Scale(Node* node, Vec3 scale, float duration);
    static TweenerPtr<Vec3> Scale(Node* node, float scale, float duration);
    static TweenerPtr<float> ScaleX(Node* node, float x, float duration);
    static TweenerPtr<float> ScaleY(Node* node, float y, float duration);
    static TweenerPtr<float> RotateZ(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    static TweenerPtr<float> LocalRotateZ(Node* node, float degrees, float duration,
                                          RotateMode mode = RotateMode::Fast);
    // World-space path from the node's position.
    static PathTweenerPtr PathMove(Node* node, std::vector<Vec3> waypoints, float duration);
    static PathTweenerPtr LocalPathMove(Node* node, std::vector<Vec3> waypoints, float duration);

    // --- kills and queries ---
    static int Kill(const TweenId& id, bool complete = false) { return Manager().Kill(id, complete); }
    static int Kill(const void* id, bool complete = false) { return Manager().Kill(TweenId{id}, complete); }
    static int Kill(const std::string& id, bool complete = false) { return Manager().Kill(TweenId{id}, complete); }
    static int Kill(long long id, bool complete = false) { return Manager().Kill(TweenId{id}, complete); }
    static int KillTarget(const void* target, bool complete = false) { return Manager().KillTarget(target, complete); }
    static void KillAll(bool complete = false) { Manager().KillAll(complete); }
    static bool IsTweening(const void* id) { return Manager().IsTweening(TweenId{id}); }
    static bool IsTweeningTarget(const void* target) { return Manager().IsTweeningTarget(target); }

    // Plays a kept tween (auto-kill off) again from its start, as a tween made now would play: a tween
    // reused this way costs no allocation.
    static void Replay(Tween& tween) {
        tween.Restart();
        Manager().Replayed(tween);
    }

    // Kills a held tween (if any) and forgets it.
    static void KillAndReset(TweenPtr& tween, bool complete = false);
    template <class T>
    static void KillAndReset(std::shared_ptr<T>& tween, bool complete = false) {
        if (tween) tween->Kill(complete);
        tween.reset();
    }

    // For routines: done once the tween has completed or been killed.
    //   engine::WaitRequest wait(Tweens::Completion(tween)); co_await wait;
    static std::shared_ptr<AsyncRequest> Completion(const TweenPtr& tween);

    // Shortest signed way from one angle to another, in (-180, 180].
    static float DeltaAngle(float from, float to);
};

}  // namespace engine
