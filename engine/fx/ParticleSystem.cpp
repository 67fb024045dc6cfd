/*
 * Simulates a particle emitter on the CPU and turns its live particles into quads. LoadJson fills
 * the settings, Play arms the clock, the burst counters and the random generator, and each
 * AnimationTick passes a time step to Simulate. That ages existing particles through Step, then
 * emits new ones through Spawn by rate and by bursts. BakeMesh only reads the result. Ticks arrive
 * while the component is registered with the AnimationDriver, between OnEnable and OnDisable.
 * Stopping ends emission only; particles already alive finish their lives unless cleared.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

// Expects keys sorted by time, as LoadJson leaves them. Times outside the keys take the nearest
// end's colour, and no keys means white, which leaves a multiplied colour unchanged.
Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            // With white at 0.2 and black at 0.6, t = 0.3 gives u = 0.25, so the channels are
            // 0.75. Two keys at the same time make a hard step: the first applies up to that time,
            // the second right after it.
            const float u = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return Color::Lerp(keys[i - 1].second, keys[i].second, u);
        }
    }
    return keys.back().second;
}

namespace {

// A missing key counts as success and keeps the current value; only a value of the wrong form
// returns false. Accepts 2 or [1, 3].
bool ReadMinMax(const nlohmann::json& j, const char* key, MinMax& out) {
    if (!j.contains(key)) return true;
    const auto& v = j[key];
    if (v.is_number()) {
        out = MinMax(v.get<float>());
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out = MinMax(v[0].get<float>(), v[1].get<float>());
        return true;
    }
    return false;
}

// Takes three or four numbers, with alpha 1 when absent. `out` is written only after every element
// has been checked.
bool ReadColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (const auto& c : v)
        if (!c.is_number()) return false;
    out = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
    return true;
}

// More lenient than the two readers above: a value of the wrong type is skipped and the current
// one stays.
template <class T>
void ReadNumber(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key) && j[key].is_number()) out = j[key].get<T>();
}

}  // namespace

// Applies settings on top of the current ones: absent keys change nothing. Fields are written as
// they are read, so a false return can leave some of them already replaced.
bool ParticleSystem::LoadJson(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    ParticleSystem& p = *this;
    ReadNumber(j, "duration", p.duration);
    ReadNumber(j, "startDelay", p.startDelay);
    ReadNumber(j, "gravity", p.gravity);
    ReadNumber(j, "maxParticles", p.maxParticles);
    ReadNumber(j, "rateOverTime", p.rateOverTime);
    ReadNumber(j, "shapeRadius", p.shapeRadius);
    ReadNumber(j, "shapeAngle", p.shapeAngle);
    ReadNumber(j, "randomSeed", p.randomSeed);
    if (j.contains("looping") && j["looping"].is_boolean()) p.looping = j["looping"].get<bool>();
    if (j.contains("playOnAwake") && j["playOnAwake"].is_boolean()) p.playOnAwake = j["playOnAwake"].get<bool>();
    if (j.contains("useUnscaledTime") && j["useUnscaledTime"].is_boolean())
        p.useUnscaledTime = j["useUnscaledTime"].get<bool>();
    if (j.contains("worldSpace") && j["worldSpace"].is_boolean()) p.worldSpace = j["worldSpace"].get<bool>();
    if (!ReadMinMax(j, "startLifetime", p.startLifetime) || !ReadMinMax(j, "startSpeed", p.startSpeed) ||
        !ReadMinMax(j, "startSize", p.startSize) || !ReadMinMax(j, "startRotation", p.startRotation) ||
        !ReadMinMax(j, "rotationOverLifetime", p.rotationOverLifetime))
        return false;
    if (j.contains("startColor") && !ReadColor(j["startColor"], p.startColor)) return false;
    if (j.contains("shape") && j["shape"].is_string()) {
        const auto s = j["shape"].get<std::string>();
        // A name other than "Point" or "Circle" selects Cone.
        p.shape = s == "Point" ? Shape::Point : s == "Circle" ? Shape::Circle : Shape::Cone;
    }
    if (j.contains("bursts")) {
        if (!j["bursts"].is_array()) return false;
        // A list that is present replaces the old one instead of adding to it; an empty array
        // removes all bursts.
        p.bursts.clear();
        for (const auto& b : j["bursts"]) {
            if (!b.is_object()) return false;
            Burst burst;
            ReadNumber(b, "time", burst.time);
            ReadNumber(b, "count", burst.count);
            ReadNumber(b, "cycles", burst.cycles);
            ReadNumber(b, "interval", burst.interval);
            p.bursts.push_back(burst);
        }
    }
    if (j.contains("sizeOverLifetime") && !p.sizeOverLifetime.FromJson(j["sizeOverLifetime"])) return false;
    if (j.contains("colorOverLifetime")) {
        if (!j["colorOverLifetime"].is_array()) return false;
        p.colorOverLifetime.keys.clear();
        for (const auto& k : j["colorOverLifetime"]) {
            Color c;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadColor(k[1], c)) return false;
            p.colorOverLifetime.keys.emplace_back(k[0].get<float>(), c);
        }
        // Evaluate relies on this order. The sort is stable so that keys sharing a time keep their
        // order in the file, which decides the colour on each side of a hard step.
        std::stable_sort(p.colorOverLifetime.keys.begin(), p.colorOverLifetime.keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // Simulate divides time into stretches of this length, and a zero length would never advance
    // its clock. The negated test also catches NaN.
    if (!(duration > 0)) duration = 0.0001f;
    maxParticles = std::clamp(maxParticles, 0, 100000);
    return true;
}

nlohmann::json ParticleSystem::ToJson() const {
    // An empty range is written as a single number; both forms are ones that ReadMinMax accepts.
    auto range = [](const MinMax& m) { return m.max > m.min ? nlohmann::json{m.min, m.max} : nlohmann::json(m.min); };
    auto colour = [](const Color& c) { return nlohmann::json{c.r, c.g, c.b, c.a}; };
    nlohmann::json j = {{"duration", duration},
                        {"looping", looping},
                        {"playOnAwake", playOnAwake},
                        {"startDelay", startDelay},
                        {"startLifetime", range(startLifetime)},
                        {"startSpeed", range(startSpeed)},
                        {"startSize", range(startSize)},
                        {"startRotation", range(startRotation)},
                        {"startColor", colour(startColor)},
                        {"gravity", gravity},
                        {"maxParticles", maxParticles},
                        {"useUnscaledTime", useUnscaledTime},
                        {"worldSpace", worldSpace},
                        {"randomSeed", randomSeed},
                        {"rateOverTime", rateOverTime},
                        {"shape", shape == Shape::Point    ? "Point"
                                  : shape == Shape::Circle ? "Circle"
                                                           : "Cone"},
                        {"shapeRadius", shapeRadius},
                        {"shapeAngle", shapeAngle},
                        {"rotationOverLifetime", range(rotationOverLifetime)}};
    nlohmann::json list = nlohmann::json::array();
    for (const Burst& b : bursts)
        list.push_back({{"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}});
    j["bursts"] = list;
    // Curves without keys are left out, and LoadJson then leaves the target's own curve alone.
    if (sizeOverLifetime.HasKeys()) j["sizeOverLifetime"] = sizeOverLifetime.ToJson();
    if (colorOverLifetime.HasKeys()) {
        nlohmann::json keys = nlohmann::json::array();
        for (const auto& [t, c] : colorOverLifetime.keys) keys.push_back({t, colour(c)});
        j["colorOverLifetime"] = keys;
    }
    return j;
}

void ParticleSystem::ForSelfAndChildren(bool withChildren, void (ParticleSystem::*fn)()) {
    // Without a node there is no hierarchy to search, so the call falls back to this system alone.
    if (!withChildren || !GetNode()) {
        (this->*fn)();
        return;
    }
    // The list is gathered in full before the first call is made.
    std::vector<ParticleSystem*> all;
    GetNode()->GetComponentsInChildren(all, true);
    for (auto* ps : all) (ps->*fn)();
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, &ParticleSystem::DoPlay);
}
void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, &ParticleSystem::DoClear);
}
void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, &ParticleSystem::DoPause);
}
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSelfAndChildren(withChildren, behavior == StopBehavior::StopEmittingAndClear ? &ParticleSystem::DoStopAndClear
                                                                                    : &ParticleSystem::DoStopEmitting);
}

void ParticleSystem::DoPlay() {
    // Recorded even when the rest is skipped, so Start does not begin playback a second time.
    _started = true;
    // Resuming keeps the clock, the carry and the burst counters, so emission goes on where it
    // halted.
    if (_paused) {
        _paused = false;
        return;
    }
    // Already playing: a second Play does not restart the effect.
    if (_playing) return;
    _playing = true;
    _stoppedEmitting = false;
    _time = 0;
    _delayLeft = std::max(0.0f, startDelay);
    _emitCarry = 0;
    // One counter for each burst; Simulate indexes this by burst number.
    _burstFired.assign(bursts.size(), 0);
    // A nonzero seed repeats the same sequence on each fresh Play; zero draws a new seed from the
    // shared generator.
    _random.Seed(randomSeed ? randomSeed : Random::Shared().NextUInt());
}

void ParticleSystem::DoStopEmitting() {
    _playing = false;
    // A paused system would freeze what is left; clearing the flag lets live particles age and
    // die.
    _paused = false;
    _stoppedEmitting = true;
}

void ParticleSystem::DoStopAndClear() {
    DoStopEmitting();
    _particles.clear();
}

void ParticleSystem::DoPause() {
    // Simulate returns at once while this is set, so particles freeze in place as well as
    // emission.
    _paused = true;
}

// Works whether or not the system is playing. Each particle is subject to the cap in Spawn, and a
// count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped, not queued, and no old one is evicted.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle p;
    float angle = 90;  // up
    Vec2 offset{};
    switch (shape) {
        case Shape::Point:
            angle = _random.Range(0.0f, 360.0f);
            break;
        case Shape::Circle: {
            angle = _random.Range(0.0f, 360.0f);
            // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives
            // half the radius, and the inner half-radius disc is a quarter of the area; without
            // the root they would crowd the centre. The same angle sets the velocity, so with
            // positive speed they fly outward.
            const float r = shapeRadius * std::sqrt(_random.Value());
            offset = {std::cos(angle * math::kDeg2Rad) * r, std::sin(angle * math::kDeg2Rad) * r};
            break;
        }
        case Shape::Cone:
            // shapeAngle is measured to each side of straight up: 25 gives directions from 65 to
            // 115 degrees. Particles start along a horizontal line shapeRadius to each side of the
            // origin.
            angle = 90 + _random.Range(-shapeAngle, shapeAngle);
            offset = {_random.Range(-shapeRadius, shapeRadius), 0};
            break;
    }
    // The order of the random draws is part of the result: reordering them changes what a fixed
    // seed produces.
    const float speed = startSpeed.Pick(_random);
    p.position = offset;
    p.velocity = {std::cos(angle * math::kDeg2Rad) * speed, std::sin(angle * math::kDeg2Rad) * speed};
    // Step divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(0.0001f, startLifetime.Pick(_random));
    p.startSize = p.size = startSize.Pick(_random);
    // Converted once at birth, so later movement of the node does not drag the particle along.
    // Size has a single number and follows the x scale only.
    if (worldSpace && GetNode()) {
        const Affine2& toWorld = GetNode()->LocalToWorld();
        p.position = toWorld.Apply(p.position);
        p.velocity = toWorld.ApplyVector(p.velocity);
        p.startSize = p.size = p.startSize * toWorld.Scale().x;
    }
    p.rotation = startRotation.Pick(_random);
    p.rotationSpeed = rotationOverLifetime.Pick(_random);
    // startColor is kept apart because Step recomputes the colour from it each time.
    p.startColor = p.color = startColor;
    _particles.push_back(p);
}

void ParticleSystem::Step(float dt) {
    // Age and move what is alive; the dead go.
    for (auto& p : _particles) {
        p.age += dt;
        // Velocity changes before position uses it. From rest with gravity 10 and dt 0.1, the
        // velocity becomes -1 and the particle drops 0.1 in the same step.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        // The step may overshoot the lifetime, so the fraction is held at 1 for the curves.
        const float life = math::Clamp01(p.age / p.lifetime);
        p.size = p.startSize * (sizeOverLifetime.HasKeys() ? sizeOverLifetime.EvaluateNormalized(life) : 1.0f);
        const Color k = colorOverLifetime.Evaluate(life);
        // Multiplied from the starting colour, not the last one; otherwise the tint would build up
        // step after step.
        p.color = {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
    }
    // Survivors keep their order, so BakeMesh goes on adding older particles before newer ones.
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        _particles.end());
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (_paused || !(seconds > 0)) return;
    float dt = seconds;
    if (_playing && _delayLeft > 0) {
        // The delay eats only its share of the step: with 0.3 left and dt 0.5, emission gets the
        // remaining 0.2. Particles from an earlier run still move during the delay.
        const float used = std::min(_delayLeft, dt);
        _delayLeft -= used;
        Step(used);
        dt -= used;
        if (dt <= 0) return;
    }
    // Runs before emission, so particles born in this call begin at age 0 and are first moved by
    // the next one.
    Step(dt);
    if (!_playing) return;
    // Emission over [_time, _time + dt) of the current loop; the rest goes to the next loop.
    for (int guard = 0; guard < 1000 && dt > 0 && _playing; ++guard) {
        // A step across the loop's end is split: at time 4.8 of 5 with dt 0.5, this pass covers
        // 0.2 and the next covers 0.3 from time 0. The guard above bounds the passes for one call;
        // time beyond them is dropped.
        const float end = std::min(_time + dt, duration);
        const float span = end - _time;
        // Fractions of a particle wait here. At rate 10 and dt 0.016 each frame adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        _emitCarry += rateOverTime * span;
        // A hair of slack: frame times that sum to a whole particle should make one.
        const int n = static_cast<int>(_emitCarry + 1e-4f);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        for (size_t b = 0; b < bursts.size(); ++b) {
            const Burst& burst = bursts[b];
            // A cycle count below 1 still fires once. The counter keeps a burst lying exactly on a
            // step boundary from firing in both steps.
            while (_burstFired[b] < std::max(1, burst.cycles)) {
                // Time 1, interval 0.5 and 3 cycles fire at 1, 1.5 and 2. An interval of zero
                // fires them all together.
                const float at = burst.time + static_cast<float>(_burstFired[b]) * std::max(0.0f, burst.interval);
                if (at > end || at > duration) break;
                ++_burstFired[b];
                Emit(burst.count);
            }
        }
        dt -= span;
        _time = end;
        if (_time >= duration) {
            if (looping) {
                // Bursts are armed again for the new loop, while _emitCarry is kept so the steady
                // rate does not stumble at the seam.
                _time = 0;
                _burstFired.assign(bursts.size(), 0);
            } else {
                // _playing stays true while the last particles live. Until then later passes have
                // a span of zero and emit nothing.
                _stoppedEmitting = true;
                break;
            }
        }
    }
    if (_stoppedEmitting && _particles.empty()) _playing = false;
}

void ParticleSystem::AnimationTick(float deltaTime, float unscaledDeltaTime) {
    // Catches particles that were cleared between ticks, even when Simulate returns early because
    // of a pause.
    if (_stoppedEmitting && _playing && _particles.empty()) _playing = false;
    Simulate(useUnscaledTime ? unscaledDeltaTime : deltaTime);
}

void ParticleSystem::BakeMesh(Mesh& mesh, Color tint) const {
    // World-space particles are drawn through the node like the others: back into its space first.
    const bool back = worldSpace && GetNode();
    // Taken at bake time, so it cancels the node's present transform, not the one at birth.
    const Affine2 toLocal = back ? GetNode()->WorldToLocal() : Affine2{};
    const float sizeBack = back ? toLocal.Scale().x : 1.0f;
    for (const auto& stored : _particles) {
        // A copy, because the stored particle must remain in world space for the next Step.
        Particle p = stored;
        if (back) {
            p.position = toLocal.Apply(p.position);
            p.size *= sizeBack;
        }
        // Size is the full edge length; the corners lie half of it from the centre.
        const float h = p.size * 0.5f;
        const float c = std::cos(p.rotation * math::kDeg2Rad), s = std::sin(p.rotation * math::kDeg2Rad);
        const Color col{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        // The mesh may already hold vertices, so the indices start from its current count.
        const int base = static_cast<int>(mesh.vertices.size());
        const Vec2 corners[4] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
        const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vec2 k = corners[i];
            // Turns the corner about the particle's centre, counter-clockwise for positive
            // degrees: at 90, corner (1, 1) goes to (-1, 1).
            mesh.vertices.push_back({p.position + Vec2{k.x * c - k.y * s, k.x * s + k.y * c}, uvs[i], col});
        }
        // The two triangles share the diagonal from corner 0 to corner 2 and wind the same way.
        mesh.AddTriangle(base, base + 1, base + 2);
        mesh.AddTriangle(base, base + 2, base + 3);
    }
}

void ParticleSystem::Start() {
    // Code that called Play before Start has already decided: its playback is not repeated, nor
    // undone if it has since stopped.
    if (playOnAwake && !_started) Play(false);
}

void ParticleSystem::OnEnable() {
    // Without a player there is no driver, so no ticks come and time moves only through direct
    // Simulate calls.
    if (Player* p = GetPlayer()) {
        _driver = &p->Service<AnimationDriver>();
        _driver->Add(this);
    }
}

void ParticleSystem::OnDisable() {
    if (_driver) _driver->Remove(this);
    // Cleared so that a repeated call does nothing, which OnDestroy depends on when OnDisable has
    // already run.
    _driver = nullptr;
}

void ParticleSystem::OnDestroy() {
    OnDisable();
}

}  // namespace engine
