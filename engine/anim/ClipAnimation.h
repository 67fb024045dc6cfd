#pragma once
// Plays named clips on its node and the nodes below it: one clip at a time, by name or the default one.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationDriver.h"
#include "engine/object/Component.h"

namespace engine {

// In templates its fields are those of LoadJson: "clips", "default", "playAutomatically".
class ClipAnimation : public Component, public Animated {
    ENGINE_COMPONENT(ClipAnimation)
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::string defaultClip;  // empty: the first clip
    bool playAutomatically = false;
    bool unscaledTime = false;
    // After a clip that does not loop has played out (not after Stop).
    std::function<void(const std::string& clip)> onComplete;
    // Every clip event; AnimationEventReceiver components on the node hear them as well.
    std::function<void(const std::string& event)> onEvent;

    // {"clips": [clip, ...], "default": "Name", "playAutomatically": true}; false on bad input.
    bool LoadJson(const nlohmann::json& j);
    // The clips as LoadJson reads them ({"clips": [...], "default": ..., "playAutomatically": ...}).
    nlohmann::json ToJson() const;
    void AddClip(std::shared_ptr<AnimationClip> clip);
    const AnimationClip* GetClip(const std::string& name) const;
    // Length in seconds of a clip; 0 when there is no such clip.
    float Length(const std::string& name) const;

    // Starts from the beginning and shows the first frame at once; false when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    // Stops where it is (values stay).
    void Stop();
    bool IsPlaying() const { return _current != nullptr; }
    bool IsPlaying(const std::string& name) const { return _current && _current->name == name; }
    const std::string& CurrentClip() const;
    float Time() const { return _time; }
    // Jumps within the playing clip and shows it.
    void SetTime(float seconds);

    void AnimationTick(float deltaTime, float unscaledDeltaTime) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FireEvent(const std::string& name);

    const AnimationClip* _current = nullptr;
    std::shared_ptr<AnimationClip> _currentHold;
    float _time = 0;
    AnimationDriver* _driver = nullptr;
};

}  // namespace engine
