#pragma once
// A CPU particle system in its node's local space (UI units): emission over time and in bursts, a start
// lifetime, speed, size, rotation and colour, gravity, and size, colour and rotation over each particle's
// life. Play and Stop act on the systems below it too unless told otherwise.
//
// isPlaying is true from Play until Stop, or until a run that does not loop has reached its duration and
// its last particle has died. After Stop without clearing, the particles alive keep moving until they die.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationDriver.h"
#include "engine/base/Math.h"
#include "engine/loop/Random.h"
#include "engine/object/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

struct Mesh;

struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor): a constant reads naturally
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Pick(Random& r) const { return max > min ? r.Range(min, max) : min; }
};

// Colour keys over 0..1, blended linearly.
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    bool HasKeys() const { return !keys.empty(); }
    Color Evaluate(float t) const;
};

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float lifetime = 1;  // at birth
    float age = 0;
    float startSize = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float rotationSpeed = 0;
    Color startColor;
    Color color;
};

class ParticleSystem : public Component, public Animated {
    ENGINE_COMPONENT(ParticleSystem)
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class Shape { Point, Circle, Cone };

    struct Burst {
        float time = 0;
        int count = 1;
        int cycles = 1;
        float interval = 0.01f;
    };

    // --- main ---
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0;
    MinMax startLifetime{1};
    MinMax startSpeed{100};
    MinMax startSize{20};
    MinMax startRotation{0};
    Color startColor = Color::White();
    float gravity = 0;  // units per second squared, downwards
    int maxParticles = 500;
    bool useUnscaledTime = false;
    // Particles live in world space: a moving system leaves them behind as a trail.
    bool worldSpace = false;
    uint32_t randomSeed = 0;  // 0: a seed from the shared generator at every Play

    // --- emission and shape ---
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 0;  // spawn area (Circle, Cone)
    float shapeAngle = 25;  // half-spread in degrees around up (Cone); Circle emits outwards

    // --- over lifetime ---
    AnimationCurve sizeOverLifetime;  // multiplier over 0..1 of life; none: 1
    ColorGradient colorOverLifetime;  // multiplier; none: white
    MinMax rotationOverLifetime{0};   // degrees per second

    // {"duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 200, "bursts": [{"time": 0,
    //  "count": 20}], "colorOverLifetime": [[0, [1,1,1,1]], [1, [1,1,1,0]]], ...}; false on bad input.
    bool LoadJson(const nlohmann::json& j);
    // The settings as LoadJson reads them.
    nlohmann::json ToJson() const;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emits now, whatever the emission settings.
    void Emit(int count);
    // Advances by hand (the driver calls it every frame while the system is active).
    void Simulate(float seconds);

    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }
    bool isEmitting() const { return _playing && !_stoppedEmitting; }
    bool IsAlive() const { return !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }

    // Quads of the live particles in the system's local space, tinted by `tint`.
    void BakeMesh(Mesh& mesh, Color tint = Color::White()) const;

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

private:
    void ForSelfAndChildren(bool withChildren, void (ParticleSystem::*fn)());
    void DoPlay();
    void DoStopEmitting();
    void DoStopAndClear();
    void DoClear() { _particles.clear(); }
    void DoPause();
    void Spawn();
    void Step(float dt);

    std::vector<Particle> _particles;
    Random _random;
    float _time = 0;  // inside the current loop
    float _delayLeft = 0;
    float _emitCarry = 0;
    std::vector<int> _burstFired;  // cycles fired per burst in this loop
    bool _playing = false;
    bool _paused = false;
    bool _stoppedEmitting = false;
    bool _started = false;
    AnimationDriver* _driver = nullptr;
};

}  // namespace engine
