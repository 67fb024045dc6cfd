#pragma once
// The puppy companion on the home background and the play screens: its animation states on the skeleton's
// track 0, its tap, and its lines in its speech bubble. While hidden it ignores every state, line and tap.
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"

namespace engine {
class SkeletonView;
class SkeletonTimeline;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

namespace game {

class ChatBarItem;
class UIButton;

enum class PuppyState { None = 0, Idle = 1, Idle1 = 2, Idle2 = 3, Laugh = 4, Exciting = 5, Bark = 6, Happy = 7 };

class PuppyController : public engine::Component {
    ENGINE_COMPONENT(PuppyController)
public:
    // The bark's sound, at this time into the bark animation.
    static constexpr float BarkEventTime = 0.66f;
    static constexpr const char* BarkEventName = "Bark";
    // Every line shows after this delay.
    static constexpr float TipDelay = 0.5f;
    static constexpr float TipDuration = 3;

    // The puppy's parts; the skeleton gets the puppy's animations in Init when it has none.
    engine::SkeletonView* puppy = nullptr;
    UIButton* button = nullptr;
    ChatBarItem* chatBarItem = nullptr;
    std::string idle = "idle", idle1 = "idle1", idle2 = "idle2", laugh = "laugh", exciting = "exciting", bark = "bark",
                happy = "happy";

    // Wires the puppy's and its bubble's taps to `onClickPuppy`, then hides the puppy.
    void Init(std::function<void()> onClickPuppy);
    void Release();
    void ShowPuppy();
    void HidePuppy();
    bool IsActive() const { return _isActive; }

    void ShowTip(const std::string& text, float duration, bool showRedDot, float extraHeight);
    void HideTip();
    void OnClickPuppy();
    void SetState(PuppyState state);
    PuppyState State() const { return _state; }
    bool IsIdle() const;

    // The lines (each picks one of its texts at random).
    void ShowPuppyWelcome();
    void ShowPuppyReward();
    void ShowPuppyTouch();
    void ShowPuppyLevelStart(int todayLevelCount);
    void ShowPuppyWordComplete();
    void ShowPuppyLongWait();
    void ShowPuppyJourneyGuide();

    void OnBarkEventCallback(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    // Sounds the bark played (for tests; the sound manager plays them in the game).
    int BarkCount() const { return _barkCount; }

    void OnDestroy() override;

private:
    // One play, then the resting loop; the state turns resting when the loop starts.
    void PlayOnce(const std::string& animation);
    void Speak(const std::string& key, PuppyState state, float duration, bool redDot, float extraHeight);
    static PuppyState BarkOrLaugh();

    std::function<void()> _onClickPuppy;
    PuppyState _state = PuppyState::None;
    bool _isActive = false;
    int _barkCount = 0;
};

}  // namespace game
