#pragma once
// Named states, each playing a clip; triggers move between states along transitions. A state that does
// not loop either goes on to its `next` state when its clip ends or holds its last frame.
//   {"clips": [...], "default": "Idle",
//    "states": [{"name": "Idle", "clip": "idle", "loop": true}, {"name": "Hit", "clip": "hit", "next": "Idle"}],
//    "transitions": [{"from": "", "trigger": "Hit", "to": "Hit"}]}     ("" as from: any state)
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationDriver.h"
#include "engine/object/Component.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clip;
    bool loop = false;
    float speed = 1;
    std::string next;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
};

class Animator : public Component, public Animated {
    ENGINE_COMPONENT(Animator)
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    bool unscaledTime = false;
    float speed = 1;
    std::function<void(const std::string& event)> onEvent;
    // A state's clip played to its end (each round for a looping state).
    std::function<void(const std::string& state)> onStateEnd;

    bool LoadJson(const nlohmann::json& j);

    // Enters a state at once, from the start (or at `normalizedTime` of its clip); false if unknown.
    bool Play(const std::string& state, float normalizedTime = 0);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) > 0; }
    const std::string& CurrentState() const { return _state; }
    bool IsInState(const std::string& name) const { return _state == name; }
    float StateTime() const { return _time; }
    float NormalizedTime() const;

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;
    void OnEnable() override;
    // Triggers do not outlive a switch-off.
    void OnDisable() override;
    void OnDestroy() override;

private:
    const AnimatorState* FindState(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;
    bool Enter(const std::string& state, float time);
    void FireEvent(const std::string& name);
    void ApplyTransitions();

    std::string _state;
    unsigned _entries = 0;  // states entered so far
    float _time = 0;
    bool _holding = false;  // a state that does not loop has ended
    std::set<std::string> _triggers;
    AnimationDriver* _driver = nullptr;
};

}  // namespace engine
