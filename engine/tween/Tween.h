#pragma once
// A tween: something that plays over time (a value tweener, a path, a sequence of those). The player's
// tween manager advances every top-level tween once a frame; a sequence advances the tweens it holds.
//
// Time model: one loop lasts Duration(false); loops repeat it (-1 forever). Moving forward by dt runs
// the rest of the current loop first and carries what is left into the next loop, so a finished step
// never swallows the time of the next one.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/object/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Sequence;
class TweenManager;

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

using TweenCallback = std::function<void()>;
// Ids: a number, a text or an object's address.
using TweenId = std::variant<std::monostate, long long, std::string, const void*>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (chainable) ---
    Tween& SetEase(Ease ease);
    // A curve with keys replaces the ease; an empty one is ignored.
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetId(long long id);
    Tween& SetId(int id) { return SetId(static_cast<long long>(id)); }
    Tween& SetId(std::string id);
    Tween& SetId(const char* id) { return SetId(std::string(id)); }
    Tween& SetId(const void* id);
    // Kill-by-target key; an engine object target is also watched: once it is destroyed the tween dies
    // without touching it or calling anything.
    Tween& SetTarget(const Object* target);
    Tween& SetTargetKey(const void* key);
    // Unscaled time ignores the time scale (pauses of the game clock).
    Tween& SetUpdate(bool unscaledTime);
    // Off: the tween stays after completing, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& SetTimeScale(float scale);

    Tween& OnStart(TweenCallback cb);
    Tween& OnUpdate(TweenCallback cb);
    Tween& OnStepComplete(TweenCallback cb);
    Tween& OnComplete(TweenCallback cb);
    Tween& OnKill(TweenCallback cb);

    // --- control ---
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (values rewound) and playing; works on a completed tween that is not killed.
    void Restart(bool includeDelay = true);
    // Jumps to the end values and runs the completion callbacks (an endless loop ends its current loop).
    void Complete();
    // Stops for good. With `complete`, first Complete().
    void Kill(bool complete = false);
    // Sets the state at `seconds` from the start (loops included, delay excluded) without callbacks.
    void Goto(float seconds, bool andPlay = false);

    // --- state ---
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsStarted() const { return _started; }
    bool IsNested() const { return _sequence != nullptr; }
    // One loop, or all loops (-1 for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return _complete ? _loop + 1 : _loop; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    float Delay() const { return _delay; }
    bool UnscaledTime() const { return _unscaled; }
    float TimeScaleFactor() const { return _timeScale; }
    const TweenId& Id() const { return _id; }
    const void* TargetKey() const { return _targetKey; }
    // False when the watched target has been destroyed.
    bool TargetAlive() const;

    // Moves forward by `seconds` (the manager and sequences call it; tests may too).
    void Advance(float seconds);

protected:
    Tween() = default;

    // One loop's length.
    virtual float LoopDuration() const = 0;
    // First time the tween plays: read start values.
    virtual void Startup() {}
    // Plays forward from `from` to `to` inside loop `loop` (from <= to). May stop early when a callback
    // paused or killed the tween; returns where it stopped.
    virtual float Render(float from, float to, int loop) = 0;
    // Shows the state at `position` of loop `loop`, without callbacks.
    virtual void SetState(float position, int loop) = 0;
    // A new loop begins (after the previous one ended).
    virtual void BeginLoop(int /*loop*/) {}
    // Restart: go back to the start values.
    virtual void Rewind() { SetState(0, 0); }

    float EasedProgress(float position) const;
    bool Stopped() const { return _killed || !_playing; }
    bool IsBackward(int loop) const { return _loopType == LoopType::Yoyo && (loop % 2) == 1; }
    void EnsureStarted();

    Ease _ease = Ease::Unset;
    AnimationCurve _curve;
    bool _relative = false;

private:
    friend class Sequence;
    friend class TweenManager;

    void ResetState(bool includeDelay);
    void FireComplete();

    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0;
    float _delayElapsed = 0;
    float _timeScale = 1;
    bool _unscaled = false;
    bool _autoKill = true;

    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    int _loop = 0;
    float _position = 0;

    TweenId _id;
    const void* _targetKey = nullptr;
    Handle<Object> _watched;
    Handle<Node> _watchedNode;  // the node of a component target
    bool _watching = false;

    Sequence* _sequence = nullptr;   // the sequence holding this tween, if any
    unsigned long long _heldIn = 0;  // the manager's update it was replayed in: it waits for the next

    TweenCallback _onStart, _onUpdate, _onStepComplete, _onComplete, _onKill;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace engine
