#pragma once
// The level-complete page: which level was cleared, the chapter's progress bar filling by one level and its
// gift opening when the chapter is complete (showing the coins the level's end paid), the puppy cheering
// with a line of its own, the activity entrances, and the button to the next level. The back key leads home.
#include <memory>

#include "engine/base/Math.h"
#include "engine/tween/Sequence.h"
#include "ui/shell/GamePage.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ChatBarItem;
class FinishEntranceController;
class MainPlayFinishUI;

class MainPlayFinishPage : public GamePage {
    ENGINE_COMPONENT(MainPlayFinishPage)
public:
    enum class NextPage { None = 0, Home = 1, Play = 2 };

    static constexpr float EnterItemAnimTime = 0.5f;
    static constexpr const char* PuppyAppear = "FinishPageAppear";
    static constexpr const char* PuppyHappy = "FinishPageHappy";
    static constexpr const char* PuppyIdle = "FinishPageIdle";
    // Coins a finished chapter's gift shows (paid by the level's end).
    static constexpr int ChapterCoins = 50;
    // How far under the backdrop puppy's rest point the buttons stand.
    static constexpr float ButtonsBelowPuppy = 120;
    // How far the puppy's front paws reach down over the Next button's top edge.
    static constexpr float PawsOverButton = 10;

    MainPlayFinishPage();
    ~MainPlayFinishPage() override;

    void SetInputActive(bool active) override;
    void SetVisible(bool visible) override;
    void Init() override;
    void OnReveal() override;
    bool OnBack() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void CloseUI() override;
    void AddEvent() override;
    void RemoveEvent() override;
    void InAnimComplete() override;
    void OnUpdate() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;

    void OnClickNewGameBtn();
    void TryStartPlay(const ::game::BaseUIType* fromUi);
    void StartCross(const ::game::BaseUIType* fromUi) { TryStartPlay(fromUi); }
    void SendGameScrShow(const ::game::BaseUIType* fromUi);
    void ShowNextPage();
    void ShowPuppyWin();
    void ShowPuppyChatBar();
    void SetPuppyBgRadius(float scale);
    // The sparkles at the chapter bar's filling edge.
    engine::ParticleSystem* BarHead() const;

    // --- what the page shows ---
    bool CanClickPage() const { return _canClickPage; }
    NextPage GetNextPage() const { return _nextPage; }
    int LastVerseLevel() const { return _lastVerseLevel; }
    int LastSectionCount() const { return _lastSectionCount; }
    int LastLevelIndex() const { return _lastLevelIndex; }
    bool OpensGift() const;
    FinishEntranceController* EntranceController() const { return _finishEntranceController.get(); }
    // The show sequence of the last opening; the entrances hold it while a page of theirs is up.
    const engine::SequencePtr& EnterSequence() const { return _enterSequence; }

private:
    // Stands the puppy with its front paws over the Next button's top edge.
    void PlacePuppyOnButton();
    // The paws come up onto the button as it comes in.
    void ShowPuppyPaws();

    MainPlayFinishUI* _ui = nullptr;
    bool _canClickPage = false;
    const ::game::BaseUIType* _from = nullptr;
    int _lastVerseLevel = 1;
    int _lastSection = 1;
    int _lastSectionCount = 1;
    int _lastLevelIndex = 0;
    NextPage _nextPage = NextPage::None;
    engine::Vec2 _cachedPuppyBgSize{};
    bool _enablePuppyMaterialUpdate = false;
    engine::SequencePtr _enterSequence;
    engine::SequencePtr _outSequence;
    ChatBarItem* _chatBarItem = nullptr;
    std::unique_ptr<FinishEntranceController> _finishEntranceController;
};

}  // namespace game
