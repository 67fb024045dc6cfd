/*
 * Runs the clock and life cycle shared by all tweens, while subclasses supply the loop length and
 * show the values. Advance uses up the delay, starts the tween on first use, then renders loop by
 * loop until the time is spent or the last loop ends in FireComplete. Complete, Goto and Restart
 * move the same loop and position state directly. User callbacks can pause or kill the tween in
 * the middle of a call, so the flags are checked again after them.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/object/Component.h"
#include "engine/object/Node.h"

namespace engine {
namespace {
constexpr float kEndSlack = 1e-5f;
}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    // EasedProgress prefers a curve with keys, so an old curve would hide the new ease.
    _curve = AnimationCurve();
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (curve.HasKeys()) _curve = curve;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Leaves _loops at -1 for endless or at 1 and above; 0 plays once.
    _loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    _loopType = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    _delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetId(long long id) {
    _id = id;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}
Tween& Tween::SetId(const void* id) {
    _id = id;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    _targetKey = target;
    auto* object = const_cast<Object*>(target);
    _watched = Handle<Object>(object);
    _watchedNode = nullptr;
    _watching = object != nullptr;
    // A component target is watched through its node as well, so TargetAlive can turn false when
    // either one goes.
    if (auto* c = dynamic_cast<Component*>(object)) _watchedNode = Handle<Node>(c->GetNode());
    return *this;
}
Tween& Tween::SetTargetKey(const void* key) {
    _targetKey = key;
    _watched = nullptr;
    _watchedNode = nullptr;
    // A plain key has no lifetime to follow, so TargetAlive stays true.
    _watching = false;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    _unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    // Negative, NaN and infinite scales become 0, which adds no time in Advance.
    _timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
    return *this;
}
Tween& Tween::OnStart(TweenCallback cb) {
    _onStart = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    _onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    _onStepComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    _onComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    _onKill = std::move(cb);
    return *this;
}

bool Tween::TargetAlive() const {
    if (!_watching) return true;
    if (!_watched.GetLive()) return false;
    return !_watchedNode.Get() || _watchedNode.GetLive() != nullptr;
}

float Tween::Duration(bool includeLoops) const {
    const float d = LoopDuration();
    if (!includeLoops) return d;
    // Endless loops have no total, so callers must check for -1 before doing sums with it.
    if (_loops < 0) return -1;
    return d * static_cast<float>(_loops);
}

float Tween::Elapsed(bool includeLoops) const {
    // The delay is not counted: in loop 2 of a 1 s tween at position 0.25 this gives 2.25.
    return includeLoops ? LoopDuration() * static_cast<float>(_loop) + _position : _position;
}

float Tween::EasedProgress(float position) const {
    const float d = LoopDuration();
    // A zero-length loop counts as finished, which shows its end value and avoids dividing by
    // zero.
    const float t = d > 0 ? position / d : 1.0f;
    if (_curve.HasKeys()) return _curve.EvaluateNormalized(math::Clamp01(t));
    return ease::Evaluate(_ease == Ease::Unset ? kDefaultEase : _ease, t);
}

void Tween::EnsureStarted() {
    if (_started) return;
    // Set before the calls below, so a callback that gets back here cannot run Startup twice.
    _started = true;
    Startup();
    if (_onStart) _onStart();
}

void Tween::Advance(float seconds) {
    if (_killed || !_playing || _complete) return;
    if (!(seconds >= 0)) return;                // negative or NaN
    const auto keep = weak_from_this().lock();  // callbacks may drop the last owner
    float dt = seconds * _timeScale;
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return;
        // Time beyond the delay goes into the first loop: delay 0.5, elapsed 0.4 and dt 0.3 leave
        // 0.2.
        dt = _delayElapsed - _delay;
        _delayElapsed = _delay;
    }
    EnsureStarted();
    if (Stopped()) return;
    // Each pass plays at most one loop; the bound stops a huge step over a tiny loop from hanging
    // the frame.
    for (int guard = 0; guard < 100000; ++guard) {
        const float d = LoopDuration();
        const float toEnd = d - _position;
        // Sums of frame times drift: an end missed by less than kEndSlack still counts as reached.
        if (d > 0 && dt < toEnd - kEndSlack) {
            _position = Render(_position, _position + dt, _loop);
            break;
        }
        _position = Render(_position, d, _loop);
        // A position short of d means Render stopped early; _complete means a callback already
        // finished the tween, so completion must not fire again.
        if (Stopped() || _complete || _position < d) break;
        // With d = 1, position 0.9 and dt 0.3, the next loop gets 0.2.
        dt -= toEnd;
        if (_loops >= 0 && _loop + 1 >= _loops) {
            FireComplete();
            break;
        }
        if (_onStepComplete) _onStepComplete();
        if (Stopped()) break;
        ++_loop;
        _position = 0;
        BeginLoop(_loop);
        if (d <= 0) break;  // an endless zero-length loop runs once a frame
    }
    // Runs once per call however many loops were passed, and not for a tween killed on the way.
    if (_onUpdate && !_killed) _onUpdate();
}

void Tween::FireComplete() {
    // Set first, so Complete or Advance called from the callbacks returns at once.
    _complete = true;
    if (_onStepComplete) _onStepComplete();
    if (_onComplete) _onComplete();
    // A nested tween stays alive, because its sequence may rewind and play it again.
    if (_autoKill && !_sequence) Kill();
}

void Tween::Complete() {
    if (_killed || _complete) return;
    const auto keep = weak_from_this().lock();
    // Render breaks off when Stopped() is true, so a paused tween has to count as playing. It is
    // set again below, as callbacks may pause it.
    _playing = true;
    _delayElapsed = _delay;
    EnsureStarted();
    if (_killed) return;
    const float d = LoopDuration();
    _playing = true;
    Render(_position, d, _loop);
    if (_killed) return;
    _playing = true;
    // Skips straight to the last loop, so a yoyo ends on the correct side: with 2 loops it
    // finishes back at the start. The loops between fire no step callbacks.
    if (_loops > 0 && _loop < _loops - 1) {
        _loop = _loops - 1;
        BeginLoop(_loop);
        SetState(d, _loop);
    }
    _position = d;
    FireComplete();
}

void Tween::Kill(bool complete) {
    if (_killed) return;
    const auto keep = weak_from_this().lock();
    if (complete) Complete();
    // Complete may already have killed the tween through auto-kill; OnKill must not run a second
    // time.
    if (_killed) return;
    _killed = true;
    _playing = false;
    if (_onKill) _onKill();
}

void Tween::Play() {
    if (!_killed) _playing = true;
}
void Tween::Pause() {
    _playing = false;
}
void Tween::TogglePause() {
    if (_playing)
        Pause();
    else
        Play();
}

// Leaves _started alone, so the start values already read are kept and OnStart does not run again.
void Tween::ResetState(bool includeDelay) {
    _loop = 0;
    _position = 0;
    _complete = false;
    if (includeDelay) _delayElapsed = 0;
}

void Tween::Restart(bool includeDelay) {
    if (_killed) return;
    // Before the first start there are no start values to go back to.
    if (_started) Rewind();
    ResetState(includeDelay);
    _playing = true;
}

void Tween::Goto(float seconds, bool andPlay) {
    if (_killed) return;
    EnsureStarted();
    // EnsureStarted can run OnStart, which may kill the tween.
    if (_killed) return;
    const float d = LoopDuration();
    // Written this way to turn NaN into 0 as well.
    if (!(seconds > 0)) seconds = 0;
    int loop = 0;
    float position = 0;
    if (d <= 0) {
        loop = _loops > 0 ? _loops - 1 : 0;
    } else {
        loop = static_cast<int>(std::floor(seconds / d));
        position = seconds - static_cast<float>(loop) * d;
        // With d = 2 and 3 loops, 5 s is loop 2 at position 1, but 6 s would be loop 3 and becomes
        // the end of loop 2.
        if (_loops > 0 && loop >= _loops) {
            loop = _loops - 1;
            position = d;
        }
    }
    _complete = false;
    _delayElapsed = _delay;
    // Comes before SetState, since BeginLoop clears per-loop progress that SetState then fills in
    // for the new position.
    if (loop != _loop) BeginLoop(loop);
    _loop = loop;
    _position = position;
    SetState(position, loop);
    _playing = andPlay;
}

}  // namespace engine
