#pragma once
// The main ladder's home area: the game logo, the Play button with the next main level's number and the
// activity entrances beside it. It plays the home music, starts the next level and asks before leaving
// the game on the back key. Opened and closed by HomeViewMgr.
#include "engine/tween/Sequence.h"
#include "meta/home/HomeEntranceController.h"
#include "ui/shell/GamePage.h"

namespace game {

class HomeUI;
class UIType;

class HomePage : public GamePage {
    ENGINE_COMPONENT(HomePage)
public:
    static constexpr const char* MainPlayBtnHomeTransform = "MainPlayBtnHomeTransform";
    // The Play button stands this far below the puppy on the background.
    static constexpr float PlayBelowPuppy = 120;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void AddEvent() override;
    void RemoveEvent() override;
    bool OnBack() override;
    void OnReveal() override;

    void OnPlayButtonClick();
    void StartMainPlay(const ::game::BaseUIType* formUi);
    void TryStartMainPlay(const ::game::BaseUIType* formUi);
    void SendGameScrEvent(const ::game::BaseUIType* fromUi);
    // The puppy's journey line and the guide pointing at the journey tab (with the home puppy only).
    void ShowJourneyGuide();
    void OnJourneyGuideClose(bool isClickJourneyTab);
    // The per-second check: a reward falling due has the home puppy announce it.
    void CheckPuppyDailyReward();

    const UIType* From() const { return _from; }
    bool ShowJourneyGuideDue() const { return _showJourneyGuide; }
    HomeUI* UI() const { return _ui; }
    HomeEntranceController& EntranceController() { return _homeEntranceController; }

private:
    void PlayHomeMusic();
    // The first home of the run: the journey guide when due, else a due reward, else the welcome once a run.
    void GreetWithPuppy();

    HomeUI* _ui = nullptr;
    const UIType* _from = nullptr;
    bool _showJourneyGuide = false;
    engine::SequencePtr _sequence;
    HomeEntranceController _homeEntranceController;
};

}  // namespace game
