/*
 * Plays one clip at a time on its node. Play chooses the clip, applies its first frame and fires
 * the events at time 0; each driver tick then advances _time, fires the events passed and samples
 * the node. _current marks the clip being played, while _currentHold shares its ownership so that
 * it survives changes to the clip list. Event handlers may start another clip or stop this one, so
 * the tick compares _current after firing and gives up when it differs.
 */
#include "engine/anim/ClipAnimation.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ClipAnimation);

// One bad clip fails the load before anything is changed. On success the clip list is replaced,
// even by an empty one when "clips" is absent, while a missing or mistyped "default" or
// "playAutomatically" keeps its present value.
bool ClipAnimation::LoadJson(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    std::vector<std::shared_ptr<AnimationClip>> loaded;
    if (j.contains("clips")) {
        if (!j["clips"].is_array()) return false;
        for (const auto& c : j["clips"]) {
            auto clip = AnimationClip::FromJson(c);
            if (!clip) return false;
            loaded.push_back(std::move(clip));
        }
    }
    clips = std::move(loaded);
    if (j.contains("default") && j["default"].is_string()) defaultClip = j["default"].get<std::string>();
    if (j.contains("playAutomatically") && j["playAutomatically"].is_boolean())
        playAutomatically = j["playAutomatically"].get<bool>();
    return true;
}

nlohmann::json ClipAnimation::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& c : clips)
        if (c) list.push_back(c->ToJson());
    return {{"clips", std::move(list)}, {"default", defaultClip}, {"playAutomatically", playAutomatically}};
}

void ClipAnimation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (clip) clips.push_back(std::move(clip));
}

const AnimationClip* ClipAnimation::GetClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

float ClipAnimation::Length(const std::string& name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->length : 0.0f;
}

const std::string& ClipAnimation::CurrentClip() const {
    // Static, so that the returned reference stays valid when nothing is playing.
    static const std::string none;
    return _current ? _current->name : none;
}

// Prefers the default clip and falls back to the first in the list. A default name that matches no
// clip fails rather than falling back.
bool ClipAnimation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    if (clips.empty() || !clips.front()) return false;
    return Play(clips.front()->name);
}

bool ClipAnimation::Play(const std::string& name) {
    std::shared_ptr<AnimationClip> clip;
    for (const auto& c : clips)
        if (c && c->name == name) clip = c;
    if (!clip) {
        Log::Warning("[Animation] no clip named " + name);
        return false;
    }
    _currentHold = clip;
    _current = clip.get();
    _time = 0;
    // Applied at once, so the node does not show its old pose until the next tick.
    if (GetNode()) _current->Sample(*GetNode(), 0);
    // Events at time 0 fire with the first frame.
    const AnimationClip* playing = _current;
    // The local `clip` keeps this clip alive while its events are walked, even if a handler calls
    // Stop or Play.
    playing->EventsBetween(-1, 0, [&](const ClipEvent& e) { FireEvent(e.name); });
    return true;
}

void ClipAnimation::Stop() {
    _current = nullptr;
    _currentHold.reset();
    _time = 0;
}

// Moves the clip without firing the events jumped over. Negative times become 0; a time past the
// end is left for the next tick to deal with.
void ClipAnimation::SetTime(float seconds) {
    if (!_current || !std::isfinite(seconds)) return;
    _time = seconds < 0 ? 0 : seconds;
    if (GetNode()) _current->Sample(*GetNode(), _time);
}

void ClipAnimation::FireEvent(const std::string& name) {
    if (onEvent) onEvent(name);
    if (!GetNode()) return;
    for (auto* r : GetNode()->GetComponents<AnimationEventReceiver>()) r->OnAnimationEvent(name);
}

void ClipAnimation::AnimationTick(float deltaTime, float unscaledDeltaTime) {
    if (!_current || !GetNode()) return;
    const std::shared_ptr<AnimationClip> hold = _currentHold;  // a callback may play another clip
    const AnimationClip* clip = _current;
    const float dt = unscaledTime ? unscaledDeltaTime : deltaTime;
    const float from = _time;
    float to = _time + dt;
    // A looping clip of zero length takes the path below and ends at once, because rounds of no
    // length would never use up the frame's time.
    if (clip->loop && clip->length > 0) {
        float t = from;
        float remaining = dt;
        // With a 1 second clip at 0.9 and a dt of 0.3, this fires the events up to 1.0, then those
        // at 0, then those up to 0.2, where the clip is left. The cap bounds the work when the
        // clip is tiny compared with the frame.
        for (int guard = 0; guard < 1000; ++guard) {
            const float end = t + remaining;
            if (end < clip->length) {
                clip->EventsBetween(t, end, [&](const ClipEvent& e) { FireEvent(e.name); });
                t = end;
                break;
            }
            // The rest of this round, then a new round from 0.
            clip->EventsBetween(t, clip->length, [&](const ClipEvent& e) { FireEvent(e.name); });
            if (_current != clip) return;
            remaining = end - clip->length;
            t = 0;
            clip->EventsBetween(-1, 0, [&](const ClipEvent& e) { FireEvent(e.name); });
            if (_current != clip) return;
        }
        if (_current != clip) return;
        _time = t;
        // Sampled once after all rounds, since only the final position is seen.
        clip->Sample(*GetNode(), _time);
        return;
    }
    const bool ends = to >= clip->length;
    // Clamped so that the last frame is the clip's exact end and events placed after its length do
    // not fire.
    if (ends) to = clip->length;
    clip->EventsBetween(from, to, [&](const ClipEvent& e) { FireEvent(e.name); });
    if (_current != clip) return;
    _time = to;
    clip->Sample(*GetNode(), _time);
    if (ends) {
        const std::string name = clip->name;
        // Stopped before the callback, so that a clip started by onComplete is not cancelled
        // again. The node keeps the final pose.
        Stop();
        if (onComplete) onComplete(name);
    }
}

void ClipAnimation::OnEnable() {
    if (Player* p = GetPlayer()) {
        _driver = &p->Service<AnimationDriver>();
        _driver->Add(this);
    }
    // A clip interrupted by a switch-off continues where it was. One that has ended or was stopped
    // leaves _current null, so enabling starts playback anew.
    if (playAutomatically && !_current) Play();
}

void ClipAnimation::OnDisable() {
    // Only the ticking stops; the current clip and its time are kept.
    if (_driver) _driver->Remove(this);
    _driver = nullptr;
}

void ClipAnimation::OnDestroy() {
    // Takes this component off the driver's list of raw pointers; harmless when OnDisable has
    // already run.
    OnDisable();
}

}  // namespace engine
