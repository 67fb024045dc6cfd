#pragma once
// The bottom layer under every screen: the tall background picture, the puppy standing on it on the home
// page, the opening's falling leaves and logo, and a blurred copy that covers it behind play screens. It
// plays the transitions between the home areas and play: the 2.14 s opening pan, the zoom and blur into
// a level (starting the level part-way through), and the way back. Opened at start-up and kept open.
#include <memory>

#include "core/Action.h"
#include "engine/base/Math.h"
#include "ui/shell/GamePage.h"

namespace engine {
class Sequence;
class Sprite;
}  // namespace engine

namespace game {

class BackgroundUI;
class BackgroundController;
class PuppyController;
class UIType;

class BackgroundPage : public GamePage {
    ENGINE_COMPONENT(BackgroundPage)
public:
    static constexpr float FadeTime = 0.2f;
    static constexpr float PanTime = 2.14f;
    static constexpr const char* PicturePath = "UI/Loading/Prefab/Background";
    static constexpr const char* HomeBlurredPath = "Resources/Sprite/Loading/bg_home_blurred.png";
    static constexpr const char* JourneyBlurredPath = "Resources/Sprite/Loading/bg_journey_blurred.png";

    // Where the puppy stands on the home page (world); the home and level-complete pages place their
    // buttons below it.
    engine::Vec3 PuppyInitPosition{};

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnRemove() override;

    void ShowOpenTransition();
    void ShowHome(const UIType* from);
    void ShowPlayFinish();
    void StartPlay(Action<> callback, const UIType* from);
    void StartJourney(Action<> callback);
    void ShowPuppy();
    // Hides the puppy and its bubble and drops a reward it was still announcing.
    void HidePuppy();
    // A tap on the puppy or its bubble: claims a pending reward, else an idle puppy answers.
    void OnClickPuppy();
    void MainPlayAnimFinish();
    PuppyController* Puppy() const { return _puppyController; }

    // A start transition is under way (further starts are ignored).
    bool IsClickGame() const { return _isClickGame; }
    BackgroundUI* UI() const { return _ui; }
    BackgroundController* Picture() const { return _backgroundController; }

private:
    // Kills the page's running transition and starts an empty one with the page as its id. A start whose
    // level has not begun yet gets its continuation first, so no start is ever lost.
    engine::Sequence& NewSequence();
    // The puppy joins the pan from the picture's puppy placement, riding up with the picture.
    void Pan(engine::Sequence& sequence);
    void SetBlur(const std::shared_ptr<engine::Sprite>& sprite);

    BackgroundUI* _ui = nullptr;
    BackgroundController* _backgroundController = nullptr;
    PuppyController* _puppyController = nullptr;
    bool _isClickGame = false;
    Action<> _playCallBack;
    std::shared_ptr<engine::Sprite> _bgHomeBlurredSprite, _bgJourneyBlurredSprite;
};

}  // namespace game
