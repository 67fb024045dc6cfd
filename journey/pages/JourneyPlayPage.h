#pragma once
// The journey level's play screen: the title, the answer rows (and, on an Initials level, the tip line above
// them), the letter panel and the prop bar. It builds the board of the level the journey flow started (or
// leaves it as it was when nothing changed), answers every judged drag (sounds, the letters flying into their
// row, the crumbs a find reveals flying on into other rows, the rows of an Initials level growing as answers
// are listed), runs the Hint, Shuffle and Firework, counts the play time and, once the last answer is found,
// waits for running props, plays the clear sound and hands over to the flow a second later.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/store/PropsType.h"
#include "engine/loop/Routine.h"
#include "engine/tween/Sequence.h"
#include "journey/JourneyDataMgr.h"
#include "journey/SelectResult.h"
#include "journey/views/JourneyPanelView.h"
#include "play/views/BoxItem.h"
#include "play/views/PlayPage.h"
#include "ui/effects/PfxType.h"
#include "ui/shell/ItemCache.h"

namespace game {

class JourneyPlayUI;
class JourneyPlayWordView;
class JourneyTipView;
class JourneyWordData;
class LetterView;
class SideView;
struct UsePropsResultArg;

class JourneyPlayPage : public PlayPage<JourneyDataMgr> {
    ENGINE_COMPONENT(JourneyPlayPage)
public:
    // Seconds of a letter's flight into its row or the jar.
    static constexpr float FlyTime = 16.0f / 30;
    static constexpr float CrumbsFlyTime = 0.5f;
    static constexpr float MaxLetterSize = 84;
    // The first layout of a level and the rows an Initials level grows later.
    static constexpr float SpaceCol = 1.5f, SpaceRow = 0.2f;
    static constexpr float GrowSpaceCol = 0.8f, GrowSpaceRow = 0.12f;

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
    JourneyPanelView* GetPanelView() const { return _panelView; }
    SideView* GetSideView() const { return _sideView; }
    LetterView* GetLetterView(int letterId) const;
    JourneyPlayWordView* WordViewOf(const JourneyWordData* word) const;
    size_t WordViewCount() const { return _wordViewsDic.size(); }
    JourneyTipView* TipView() const { return _journeyTipView; }
    const std::string& TipWord() const { return _tipWord; }
    float WaitTime() const { return _waitTime; }
    bool NeedGameEnd() const { return _needGameEnd; }
    float LongWait() const { return _longWait; }
    const PanelView::LetterViewList& LetterViews() const { return _letterViews; }

    // --- the answer-area layout ---
    struct Layout {
        float letterSize = 0;
        std::vector<std::vector<std::string>> rows;
    };
    const Layout& LastOptimalLayout() const { return _lastOptimalLayout; }
    Layout FindOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow,
                             int maxRows);
    Layout FindNormalOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow,
                                   int maxRows);
    Layout FindInitialOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow);
    std::optional<std::vector<std::vector<std::string>>> CreateRows(const std::vector<std::string>& words,
                                                                    float letterSize, float spaceFactorCol, int maxRows,
                                                                    float containerWidth);
    bool TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                       float letterSize, float spaceFactorCol, float containerWidth);
    bool AllWordsPlaced(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words) const;
    float CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween);
    // The measures, in letter sizes of the answer rows' font; virtual so that the layout can be tried on
    // words of chosen widths.
    virtual float GetWordRate(const std::string& word);
    virtual float GetHighRate();
    float GetCharRate(char16_t c);
    // Longest first, equal lengths in their given order.
    static void SortAnswers(std::vector<std::string>& words);
    // The effect a found word's row plays as its letters arrive: the long one from six letters on.
    static PfxType ArrivalEffect(size_t letters) {
        return letters <= 5 ? PfxType::AnswerArriveShort : PfxType::AnswerArriveLong;
    }
    // Where each revealed crumb flies from: the letter of the found word it takes, searching left to right
    // from the letter after the last one taken, so equal crumbs take different letters; -1 when none matches
    // or the crumb's word has no row (`shown`).
    static std::vector<int> CrumbSources(const std::u16string& found, const std::vector<char16_t>& crumbs,
                                         const std::vector<bool>& shown);
    // The incremental relayout of an Initials level once more words are listed; none when nothing is new.
    engine::SequencePtr UpdateBoxView();

    // --- props (the side bar's messages) ---
    void OnClickHintBtn();
    void OnClickShuffleBtn();
    void OnClickFireworkBtn();

protected:
    // For a page tried without its template (the layout's tests).
    void SetAnswerArea(engine::RectTransform* area) { _answerArea = area; }
    void SetTipWord(std::string tip) { _tipWord = std::move(tip); }

private:
    // --- building the level ---
    void StartGameMode();
    void StarGame(bool restore);
    void CleanUp();
    void NewGame();
    void RestoreGame();
    void RestoreView();
    void UpdateLayoutSize();
    void GenerateBox();
    void GenerateLetter();
    bool IsInitials() const;
    // A parked row or a new one under the answer area, shown and named for its word.
    JourneyPlayWordView* TakeRow(const std::string& word);
    void InitRow(JourneyPlayWordView* view, JourneyWordData* data, engine::Vec2 pos, engine::Vec2 size, float letter);

    // --- judged drags ---
    void DoDealAnswerFinish(const Journey::SelectResult& result);
    void CheckCompletePuppy(const Journey::SelectResult& result);
    engine::Routine DealSelectAnswer(Journey::SelectResult result);
    engine::Routine DealNormalAnswer(JourneyWordData* word);
    engine::Routine DealAnswerCrumbs(Journey::SelectResult result, JourneyWordData* word);
    engine::Routine DealAnswerInitials(JourneyWordData* word);
    engine::Routine DealSelectExtra(Journey::SelectResult result);

    // --- props ---
    // Steps 1 to 3 of Hint and Firework: nothing at the end, a toast when no word is left, the prop used.
    std::optional<UsePropsResultArg> UseWordProp(PropsType type);
    void UpdateHintState(JourneyWordData* word);
    void UpdateFireworkState(std::vector<std::string> words);
    // Runs `then` once the rows of an Initials level have grown for the listed words, input held meanwhile.
    void AfterRelayout(std::function<void()> then);

    // --- the level's end and the puppy ---
    void EndGameMode();
    void GameEnd();
    engine::Routine IEDelayGameEnd();
    void ShowLongWaitPuppy() override;
    void PreparePuppy();
    void OnClickPuppy() override;
    void CheckChatItemPosition();
    void ShowBoxAnim(engine::SequencePtr sequence);
    void OnCloseJourneyPlay() { CloseUI(); }
    void OnPlayPageInputActive(bool active) { SetInputActivePage(active); }

    JourneyPlayUI* _ui = nullptr;
    JourneyPanelView* _panelView = nullptr;
    SideView* _sideView = nullptr;
    std::unordered_map<const JourneyWordData*, JourneyPlayWordView*> _wordViewsDic;
    std::vector<JourneyPlayWordView*> _wordCacheViews;
    std::unique_ptr<ItemCache<BoxItem>> _boxItemCache;
    PanelView::LetterViewList _letterViews;
    PanelView::LetterViewMap _letterViewsId;
    std::vector<LetterView*> _letterCacheViews;
    JourneyTipView* _journeyTipView = nullptr;
    std::string _tipWord;
    Layout _lastOptimalLayout;
    size_t _lastOptimalCount = 0;
    std::unordered_map<char16_t, float> _widthRate;
    bool _subscribed = false;
    engine::SequencePtr _inSequence;
    engine::SequencePtr _outSequence;
    engine::SequencePtr _backSequence;
    engine::SequencePtr _fireworkSequence;
    engine::SequencePtr _relayoutSequence;
};

}  // namespace game
