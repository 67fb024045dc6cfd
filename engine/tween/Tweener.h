#pragma once
// A value tween: reads the start value through a getter when it first plays and writes the eased value
// through a setter every step. Works for float, int, Vec2, Vec3 and Color.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace tween_values {
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float s) {
    return a * s;
}
inline float Snap(float a) {
    return std::round(a);
}
inline int Add(int a, int b) {
    return a + b;
}
inline int Sub(int a, int b) {
    return a - b;
}
inline int Mul(int a, float s) {
    return static_cast<int>(std::lround(static_cast<float>(a) * s));
}
inline int Snap(int a) {
    return a;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec2 Mul(Vec2 a, float s) {
    return a * s;
}
inline Vec2 Snap(Vec2 a) {
    return {std::round(a.x), std::round(a.y)};
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Vec3 Mul(Vec3 a, float s) {
    return a * s;
}
inline Vec3 Snap(Vec3 a) {
    return {std::round(a.x), std::round(a.y), std::round(a.z)};
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
inline Color Snap(Color a) {
    return a;
}

// start + (end - start) * t; ints are interpolated as floats and rounded at every step.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color Lerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
}  // namespace tween_values

template <class T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Adjusts the end value once the start value is known (shortest-way rotation, clamping).
    using StartAdjust = std::function<void(const T& start, T& end)>;

    static std::shared_ptr<Tweener> Make(Getter getter, Setter setter, T end, float duration) {
        auto t = std::shared_ptr<Tweener>(new Tweener());
        t->_getter = std::move(getter);
        t->_setter = std::move(setter);
        t->_endSetting = end;
        t->_duration = std::isfinite(duration) && duration > 0 ? duration : 0;
        return t;
    }

    // Whole units at every step.
    Tweener& SetSnapping(bool snapping) {
        _snapping = snapping;
        return *this;
    }
    // Plays from `from` to the value the target has when the tween starts.
    Tweener& From(T from) {
        _from = true;
        _fromValue = from;
        return *this;
    }
    Tweener& SetStartAdjust(StartAdjust adjust) {
        _adjust = std::move(adjust);
        return *this;
    }
    // Changes the end value; a started tween keeps its start value.
    Tweener& ChangeEndValue(T end) {
        _endSetting = end;
        if (IsStarted()) ComputeEnd();
        return *this;
    }

    // Plays again from `start` to `end` once restarted: a tween kept (auto-kill off) and replayed this way
    // costs no allocation, where a new tween would.
    Tweener& ChangeValues(T start, T end) {
        _from = false;
        _start = start;
        _endSetting = end;
        _end = _relative ? tween_values::Add(_start, _endSetting) : _endSetting;
        if (_adjust) _adjust(_start, _end);
        return *this;
    }

    // A kept tween replayed over a new length (takes effect from its next replay).
    Tweener& ChangeDuration(float duration) {
        _duration = std::isfinite(duration) && duration > 0 ? duration : 0;
        return *this;
    }

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    float LoopDuration() const override { return _duration; }

    void Startup() override {
        const T current = _getter ? _getter() : T{};
        if (_from) {
            _start = _fromValue;
            _end = current;
            if (_adjust) _adjust(_start, _end);
        } else {
            _start = current;
            ComputeEnd();
        }
    }

    float Render(float /*from*/, float to, int loop) override {
        SetState(to, loop);
        return to;
    }

    void SetState(float position, int loop) override {
        if (!_setter) return;
        float p = position;
        if (IsBackward(loop)) p = _duration - position;
        const float e = EasedProgress(p);
        T a = _start, b = _end;
        if (GetLoopType() == LoopType::Incremental && loop > 0) {
            const T step = tween_values::Mul(tween_values::Sub(_end, _start), static_cast<float>(loop));
            a = tween_values::Add(a, step);
            b = tween_values::Add(b, step);
        }
        T v = tween_values::Lerp(a, b, e);
        if (_snapping) v = tween_values::Snap(v);
        _setter(v);
    }

private:
    Tweener() = default;

    void ComputeEnd() {
        if (_from) return;
        _end = _relative ? tween_values::Add(_start, _endSetting) : _endSetting;
        if (_adjust) _adjust(_start, _end);
    }

    Getter _getter;
    Setter _setter;
    StartAdjust _adjust;
    T _endSetting{};
    T _fromValue{};
    T _start{};
    T _end{};
    float _duration = 0;
    bool _snapping = false;
    bool _from = false;
};

template <class T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

}  // namespace engine
