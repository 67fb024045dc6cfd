/*
 * Runs a state machine over clips. A tick first looks for a transition whose trigger is set, then
 * advances the current state's clip, firing the events it passes and sampling the node. State
 * changes go through Enter, which raises _entries; code that has called out to a callback compares
 * that counter to learn whether the state was changed meanwhile. Ticks come from the player's
 * AnimationDriver, joined in OnEnable and left in OnDisable.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {
std::string Str(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}
}  // namespace

// Everything is read into locals and moved over at the end, so a failed load leaves the animator
// as it was. The state being played is not touched by a load.
bool Animator::LoadJson(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    std::vector<std::shared_ptr<AnimationClip>> c;
    std::vector<AnimatorState> s;
    std::vector<AnimatorTransition> t;
    if (j.contains("clips") && j["clips"].is_array())
        for (const auto& e : j["clips"]) {
            auto clip = AnimationClip::FromJson(e);
            if (!clip) return false;
            c.push_back(std::move(clip));
        }
    if (j.contains("states") && j["states"].is_array())
        for (const auto& e : j["states"]) {
            if (!e.is_object()) return false;
            AnimatorState st;
            st.name = Str(e, "name");
            st.clip = Str(e, "clip");
            st.next = Str(e, "next");
            if (e.contains("loop") && e["loop"].is_boolean()) st.loop = e["loop"].get<bool>();
            if (e.contains("speed") && e["speed"].is_number()) st.speed = e["speed"].get<float>();
            if (st.name.empty()) return false;
            s.push_back(std::move(st));
        }
    if (j.contains("transitions") && j["transitions"].is_array())
        for (const auto& e : j["transitions"]) {
            if (!e.is_object()) return false;
            t.push_back({Str(e, "from"), Str(e, "trigger"), Str(e, "to")});
        }
    clips = std::move(c);
    states = std::move(s);
    transitions = std::move(t);
    defaultState = Str(j, "default");
    return true;
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

// Gives 1, as if finished, when there is no current state, its clip is not found or the clip has
// no length.
float Animator::NormalizedTime() const {
    const AnimatorState* s = FindState(_state);
    const AnimationClip* c = s ? FindClip(s->clip) : nullptr;
    return c && c->length > 0 ? _time / c->length : 1.0f;
}

bool Animator::Enter(const std::string& state, float time) {
    const AnimatorState* s = FindState(state);
    if (!s) {
        Log::Warning("[Animator] no state named " + state);
        return false;
    }
    _state = s->name;
    ++_entries;
    _time = time;
    _holding = false;
    if (const AnimationClip* c = FindClip(s->clip); c && GetNode()) {
        c->Sample(*GetNode(), _time);
        // Only a start at 0 fires the events at time 0; entering part-way fires none of the events
        // before that point.
        if (time <= 0) {
            // A handler may enter another state. The remaining events of this one must then stay
            // silent, so the count is noted first and compared before each event.
            const unsigned entered = _entries;
            c->EventsBetween(-1, 0, [&](const ClipEvent& e) {
                if (_entries == entered) FireEvent(e.name);
            });
        }
    }
    return true;
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = FindState(state);
    // Enter logs the unknown name and returns false.
    if (!s) return Enter(state, 0);
    const AnimationClip* c = FindClip(s->clip);
    // Half of a 2 second clip starts at 1 second. A negative or non-finite value, or a state
    // without a clip, starts at 0.
    const float t = c && std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime * c->length : 0.0f;
    return Enter(state, t);
}

void Animator::SetTrigger(const std::string& name) {
    _triggers.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(name);
}

void Animator::FireEvent(const std::string& name) {
    if (onEvent) onEvent(name);
    if (!GetNode()) return;
    for (auto* r : GetNode()->GetComponents<AnimationEventReceiver>()) r->OnAnimationEvent(name);
}

// The first match in list order wins, and at most one transition is taken per call. A trigger that
// fits no transition from the current state stays set and can fire later.
void Animator::ApplyTransitions() {
    for (const auto& t : transitions) {
        if (!_triggers.count(t.trigger)) continue;
        if (!t.from.empty() && t.from != _state) continue;
        // Consumed before Enter, so a handler of the new state's first events can set the same
        // trigger again for a later tick.
        _triggers.erase(t.trigger);
        Enter(t.to, 0);
        return;
    }
}

void Animator::AnimationTick(float deltaTime, float unscaledDeltaTime) {
    if (!GetNode()) return;
    // Runs before the holding check, so a trigger can still move a state that has ended.
    ApplyTransitions();
    const AnimatorState* s = FindState(_state);
    if (!s || _holding) return;
    const AnimationClip* c = FindClip(s->clip);
    if (!c) return;
    // A callback that enters a state (even the same one again) ends this tick; counting entries rather than
    // copying the state's name keeps a tick free of allocations.
    const unsigned entered = _entries;
    float dt = (unscaledTime ? unscaledDeltaTime : deltaTime) * speed * s->speed;
    // Written as a negation so that NaN stops here too. With a zero or negative speed the clip
    // stands still; it does not play backwards.
    if (!(dt > 0)) return;
    // One long frame can cover several rounds. A looping 1 second clip at 0.9 with dt 0.3 plays to
    // 1.0, reports the end, restarts at 0 with 0.2 left and stops at 0.2. The cap keeps a very
    // short clip from stalling the frame; time left after it is dropped.
    for (int guard = 0; guard < 1000; ++guard) {
        const float end = _time + dt;
        if (end < c->length) {
            c->EventsBetween(_time, end, [&](const ClipEvent& e) {
                if (_entries == entered) FireEvent(e.name);
            });
            if (_entries != entered) return;
            _time = end;
            c->Sample(*GetNode(), _time);
            return;
        }
        c->EventsBetween(_time, c->length, [&](const ClipEvent& e) {
            if (_entries == entered) FireEvent(e.name);
        });
        if (_entries != entered) return;
        dt = end - c->length;
        _time = c->length;
        // The last frame is applied before onStateEnd, so the callback sees the final pose.
        c->Sample(*GetNode(), _time);
        if (onStateEnd) onStateEnd(_state);
        if (_entries != entered) return;
        if (s->loop && c->length > 0) {
            _time = 0;
            c->EventsBetween(-1, 0, [&](const ClipEvent& e) {
                if (_entries == entered) FireEvent(e.name);
            });
            if (_entries != entered) return;
            continue;
        }
        if (!s->next.empty()) {
            // Time left over from this frame is not carried on; the next state starts at 0.
            Enter(s->next, 0);
        } else {
            // Later ticks leave the node alone until Enter clears this.
            _holding = true;
        }
        return;
    }
}

void Animator::OnEnable() {
    if (Player* p = GetPlayer()) {
        _driver = &p->Service<AnimationDriver>();
        _driver->Add(this);
    }
    // The default state is entered only while there is no state yet. Enabled again later, the
    // animator goes on from the state and time it had.
    if (_state.empty() && !defaultState.empty()) Enter(defaultState, 0);
}

void Animator::OnDisable() {
    _triggers.clear();
    if (_driver) _driver->Remove(this);
    _driver = nullptr;
}

void Animator::OnDestroy() {
    // The driver must not keep a pointer to a destroyed component. After an earlier OnDisable this
    // does nothing more, since _driver is already null.
    OnDisable();
}

}  // namespace engine
