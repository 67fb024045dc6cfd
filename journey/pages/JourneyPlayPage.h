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

class JourneyHandler;
class JourneyPlayUI;
class JourneyPlayWordView;
class JourneyTipView;
class JourneyWordData;
class LetterView;
class SideView;
struct UsePropsResultArg;

template <>
struct PlayMode<JourneyDataMgr> {
    using UI = JourneyPlayUI;
    using Panel = JourneyPanelView;
    using WordView = JourneyPlayWordView;
    using Word = JourneyWordData;
    using Result = Journey::SelectResult;
    using Handler = JourneyHandler;
    // Seconds of a letter's flight into its row or the jar.
    static constexpr float FlyTime = 16.0f / 30;
    static std::shared_ptr<engine::Template> RowTemplate();
};

extern template class PlayPage<JourneyDataMgr>;

class JourneyPlayPage : public PlayPage<JourneyDataMgr> {
    ENGINE_COMPONENT(JourneyPlayPage)
public:
    // Seconds of a letter's flight into its row or the jar.
    static constexpr float FlyTime = Mode::FlyTime;
    static constexpr float CrumbsFlyTime = 0.5f;
    static constexpr float MaxLetterSize = 84;
    // The first layout of a level and the rows an Initials level grows later.
    static constexpr float SpaceCol = 1.5f, SpaceRow = 0.2f;
    static constexpr float GrowSpaceCol = 0.8f, GrowSpaceRow = 0.12f;

    // --- what the page shows (tests, the guides, the tour) ---
    JourneyTipView* TipView() const { return _journeyTipView; }
    const std::string& TipWord() const { return _tipWord; }

    // --- the answer-area layout ---
    const Layout& LastOptimalLayout() const { return _lastOptimalLayout; }
    Layout FindOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow,
                             int maxRows);
    Layout FindNormalOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow,
                                   int maxRows);
    Layout FindInitialOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow);
    bool AllWordsPlaced(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words) const;
    // The tip line measures as its whole text; a word as its boxes.
    float GetWordRate(const std::string& word) override;
    // The tip's width in letter sizes on `lines` lines: its whole text on one, the wider of its two balanced
    // lines on two; 0 when it has no blank to break at.
    virtual float GetTipRate(int lines);
    // Lines the tip of the layout on screen takes: two when one line would shrink the answers under it.
    int TipLines() const { return _tipLines; }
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
    void OnClickHintBtn() override;
    void OnClickFireworkBtn() override;

protected:
    // For a page tried without its template (the layout's tests).
    void SetAnswerArea(engine::RectTransform* area) { _answerArea = area; }
    void SetTipWord(std::string tip) { _tipWord = std::move(tip); }

private:
    // --- the mode's hooks of the shared page ---
    JourneyDataMgr* FindPlayDataMgr() const override;
    void InitPanel() override;
    void PrepareMode(const std::shared_ptr<PageArg>& arg) override;
    engine::RectTransform* WordGroupPlace() const override;
    GameScr Screen() const override { return GameScr::JourneyPlay; }
    void SubscribeMode(bool add) override;
    void BuildLevel() override;
    void CleanUpMode() override;
    void ForceUpdateWords() override;
    void DrawJudged(const Journey::SelectResult& result) override;
    void OnJudgedAnswer(const Journey::SelectResult& result) override;
    void TryShowGuide() override;
    std::string_view PageTag() const override { return "JourneyPlayPage"; }
    void HideToFinish() override;
    const Platform::Analyze::DurodFeedback::SourceEnum& PuppySource() const override;
    const Platform::Analyze::GameBtnClick::SourceEnum& PageSource() const override;
    bool CanShowBoxChrysalis() const override;
    bool TopBarBackAtEnd() const override { return true; }
    void LeaveUnfinished() override;

    // --- building the level ---
    void GenerateBox();
    bool IsInitials() const;

    // --- judged drags ---
    engine::Routine DealSelectAnswer(Journey::SelectResult result);
    engine::Routine DealNormalAnswer(JourneyWordData* word);
    engine::Routine DealAnswerCrumbs(Journey::SelectResult result, JourneyWordData* word);
    engine::Routine DealAnswerInitials(JourneyWordData* word);

    // --- props ---
    // Steps 1 to 3 of Hint and Firework: nothing at the end, a toast when no word is left, the prop used.
    std::optional<UsePropsResultArg> UseWordProp(PropsType type);
    void UpdateFireworkState(std::vector<std::string> words);
    // Runs `then` once the rows of an Initials level have grown for the listed words, input held meanwhile.
    void AfterRelayout(std::function<void()> then);

    JourneyTipView* _journeyTipView = nullptr;
    std::string _tipWord;
    Layout _lastOptimalLayout;
    int _tipLines = 1;
    size_t _lastOptimalCount = 0;
    engine::SequencePtr _relayoutSequence;
};

}  // namespace game
