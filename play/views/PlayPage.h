#pragma once
// The base page of the two play screens (main levels, journey): what both screens do with a level is written
// here once (opening, the board's tiles, the answer-area measures, the reaction to a judged drag, the Firework
// and Shuffle, the show and hide, the per-frame step, the end, back, the puppy); each mode keeps what differs
// (its data manager, its rules, its layout figures, its analytics names) behind the hooks below.
//
// T is the mode's play data manager; `PlayMode<T>` names the mode's binding, panel, word row, word, judged
// result and level flow. The members are defined in PlayPageImpl.h and instantiated once by each mode's page.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Messager.h"
#include "core/data/GameScr.h"
#include "engine/anim/SkeletonView.h"
#include "engine/assets/Template.h"
#include "engine/base/DateTime.h"
#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/object/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "platform/analytics/AnalyticsRecords.h"
#include "play/views/BoxItem.h"
#include "play/views/PanelView.h"
#include "play/views/SideView.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/ItemCache.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class BannerAdapter;
class LetterData;
class NotchScreenAdapter;

// Specialised by each mode next to its page: UI, Panel, WordView, Word, Result and Handler.
template <class T>
struct PlayMode;

template <class T>
class PlayPage : public GamePage {
public:
    using Mode = PlayMode<T>;
    using UI = typename Mode::UI;
    using Panel = typename Mode::Panel;
    using WordViewT = typename Mode::WordView;
    using Word = typename Mode::Word;
    using Result = typename Mode::Result;
    using Handler = typename Mode::Handler;

    // Minutes away after which a return from the background is reported.
    static constexpr int BackGroundTimeInterval = 5;
    static constexpr int FrameSize = 5;
    // Seconds without a touch after which the puppy nudges the player.
    static constexpr float LongWaitTime = 30;

    // --- page steps ---
    void Init() override;
    void SetVisible(bool isVisible) override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void InAnimComplete() override;
    void OnReveal() override;
    void OnUpdate() override;
    bool OnBack() override;
    void CloseUI() override;
    void OnApplicationPause(bool paused) override;

    // --- what the page shows (tests, the guides, the tour) ---
    Panel* GetPanelView() const { return _panelView; }
    SideView* GetSideView() const { return _sideView; }
    PuppyController* Puppy() const { return _puppyController; }
    LetterView* GetLetterView(int letterId) const;
    WordViewT* WordViewOf(const Word* word) const;
    size_t WordViewCount() const { return _wordViewsDic.size(); }
    float WaitTime() const { return _waitTime; }
    bool NeedGameEnd() const { return _needGameEnd; }
    float LongWait() const { return _longWait; }
    const PanelView::LetterViewList& LetterViews() const { return _letterViews; }
    // Shows `title` in the level's banner: a long one widens the banner, up to the room the screen leaves,
    // before best fit makes its letters smaller.
    void ShowLevelTitle(const std::string& title);
    // The least room between the widened banner and either side of the screen.
    static constexpr float TitleMargin = 60;

    // --- props (the side bar's messages) ---
    virtual void OnClickHintBtn() = 0;
    virtual void OnClickFireworkBtn() = 0;
    void OnClickShuffleBtn();

    // --- the answer-area measures ---
    struct Layout {
        float letterSize = 0;
        std::vector<std::vector<std::string>> rows;
    };
    std::optional<std::vector<std::vector<std::string>>> CreateRows(const std::vector<std::string>& words,
                                                                    float letterSize, float spaceFactorCol, int maxRows,
                                                                    float containerWidth);
    bool TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                       float letterSize, float spaceFactorCol, float containerWidth);
    float CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween);
    // In letter sizes of the answer area's font; virtual so that the layout can be tried on words of chosen
    // widths.
    virtual float GetWordRate(const std::string& word);
    virtual float GetHighRate();
    float GetCharRate(char16_t c);
    // Longest first, equal lengths in their given order: a resumed level keeps the order it had.
    static void SortAnswers(std::vector<std::string>& words);

protected:
    // --- the mode's hooks ---
    virtual T* FindPlayDataMgr() const = 0;
    // Hands the panel its letters and the data manager (and, where the mode judges through it, the judge).
    virtual void InitPanel() = 0;
    // The mode's first steps of an opening, before the answer area takes its frame.
    virtual void PrepareMode(const std::shared_ptr<PageArg>& arg) = 0;
    // The frame the answer area takes at an opening.
    virtual engine::RectTransform* WordGroupPlace() const = 0;
    virtual GameScr Screen() const = 0;
    virtual float MusicDelay() const { return 0; }
    // The mode's own message subscriptions, added (`add`) or removed alike; see Wire.
    virtual void SubscribeMode(bool add) = 0;
    // Lays out the answer rows and the board's tiles in the mode's order.
    virtual void BuildLevel() = 0;
    // Before the board's cells are measured (a big main board borrows height from the answers here).
    virtual void BeforeBoardLayout() {}
    virtual void CleanUpMode() {}
    // Every word the panel redraws on a resumed level (found lines, hint dots).
    virtual void ForceUpdateWords() = 0;
    // Where the mode's panel draws the judged drag itself (the found line, the pulse or the cancel).
    virtual void DrawJudged(const Result& /*result*/) {}
    // The found word's letters on their way to its row.
    virtual void OnJudgedAnswer(const Result& result) = 0;
    virtual void TryShowGuide() = 0;
    virtual std::string_view PageTag() const = 0;
    virtual void HideToFinish() = 0;
    virtual const Platform::Analyze::DurodFeedback::SourceEnum& PuppySource() const = 0;
    virtual const Platform::Analyze::GameBtnClick::SourceEnum& PageSource() const = 0;
    virtual bool CanShowBoxChrysalis() const = 0;
    // Whether the top bar answers again when the ended level hands over.
    virtual bool TopBarBackAtEnd() const { return false; }
    // A back refused by the mode on top of the page's own refusals.
    virtual bool BackRefused() const { return false; }
    // Leaves the unfinished level after a back.
    virtual void LeaveUnfinished() = 0;

    // Adds or removes one subscription of this page: the same call serves AddEvent and RemoveEvent.
    template <class C, class... P>
    void Wire(bool add, MessageCmd cmd, void (C::*method)(P...)) {
        auto* self = static_cast<C*>(this);
        if (add)
            Messager::Add(cmd, self, method);
        else
            Messager::Remove(cmd, self, method);
    }

    // --- building the level ---
    void StartGameMode();
    void StarGame(bool restore);
    void CleanUp();
    void NewGame();
    void RestoreGame();
    void RestoreView();
    void UpdateLayoutSize();
    void GenerateLetter();
    // The side of one letter tile for the current level on the board as it is laid out now.
    float BoardTileSize() const;
    // A parked row or a new one under the answer area, shown at full scale and named for its word.
    WordViewT* TakeRow(const std::string& word);
    // Sets the row up for its word at `pos` and `size` with letters of `letter`, and files it under the word.
    void InitRow(WordViewT* view, Word* data, engine::Vec2 pos, engine::Vec2 size, float letter);

    // --- judged drags ---
    // The page's answer to a judged drag: the puppy, the sound, the mode's flight of the letters.
    void DoDealAnswerFinish(const Result& result);
    void CheckCompletePuppy(const Result& result);
    engine::Routine DealSelectExtra(Result result);

    // --- props ---
    // A Hint's mark: the row's dot and the word's tiles; the wait lasts their animation.
    void UpdateHintState(Word* word);
    // The Firework's flight, its bangs and the words it marks one after another; the wait covers them all.
    void LaunchFirework(const std::vector<std::string>& words);

    // --- the level's end and the puppy ---
    void EndGameMode();
    void GameEnd();
    engine::Routine IEDelayGameEnd();
    // The puppy beside the answers: its picture under `puppyGo` ("PuppyAnim"), its bubble on `chatBarGo`,
    // a tap on it handled by the page.
    void InitPuppy(engine::Node* puppyGo, engine::Node* chatBarGo);
    void OnClickPuppy();
    // Counts the seconds without a touch (a finger held on the board is touching it too: no nudge in the
    // middle of a drag) and nudges after LongWaitTime.
    void UpdateLongWait();
    void ShowLongWaitPuppy();
    void PreparePuppy();
    void CheckChatItemPosition();
    // The bubble takes the free place nearest the puppy's head that covers neither the title banner, the
    // level line, the answers nor the board; the template's place when none is free.
    void PlaceBubble();
    void FlipBubble(bool under);
    // Keeps the puppy's bubble (`bubble`, a node of the fitted area `fit`) from rising past the area's top.
    static void KeepBubbleInside(engine::RectTransform* fit, engine::RectTransform* bubble);
    void ShowBoxAnim(engine::SequencePtr sequence);
    void OnClosePlay() { CloseUI(); }
    void OnPlayPageInputActive(bool active) { SetInputActivePage(active); }

    T* _playDataMgr = nullptr;
    UI* _ui = nullptr;
    Panel* _panelView = nullptr;
    SideView* _sideView = nullptr;
    BannerAdapter* _bannerAdapter = nullptr;
    NotchScreenAdapter* _notchScreenAdapter = nullptr;
    bool _needGameEnd = false;
    // The banner's width in its template: the width of a short title.
    float _titleBannerWidth = 0;
    // Seconds still to wait for running find animations before the level may end.
    float _waitTime = 0;
    bool _fromHome = false;
    engine::DateTime _lastBackGroundTime{};
    std::shared_ptr<engine::Template> _boxAsset;
    std::shared_ptr<engine::Template> _letterAsset;
    // Measures letter widths and the line height for the answer layout.
    engine::Text* _tmpText = nullptr;
    engine::RectTransform* _answerArea = nullptr;
    PuppyController* _puppyController = nullptr;
    // The bubble's place and size in its template, which each line's placement starts from.
    engine::Vec2 _bubbleSize{}, _bubbleAt{};
    bool _bubbleTaken = false;
    float _longWait = 0;
    std::unordered_map<const Word*, WordViewT*> _wordViewsDic;
    std::vector<WordViewT*> _wordCacheViews;
    std::unique_ptr<ItemCache<BoxItem>> _boxItemCache;
    std::vector<LetterView*> _letterCacheViews;
    PanelView::LetterViewList _letterViews;
    PanelView::LetterViewMap _letterViewsId;
    std::unordered_map<char16_t, float> _widthRate;
    bool _subscribed = false;
    engine::SequencePtr _inSequence;
    engine::SequencePtr _outSequence;
    engine::SequencePtr _backSequence;
    engine::SequencePtr _fireworkSequence;

private:
    void Subscribe(bool add);
    static LetterView* TileOf(LetterView* tile) { return tile; }
    LetterView* TileOf(const LetterData* cell) const;
};

}  // namespace game
