#pragma once
// The main level's play screen: builds the letter tiles and the answer lines of the level (and the marks of
// a resumed one), hosts the touch panel and the side bar, answers every judged drag (sounds, the found
// line, letters flying into their line or into the extra-word jar), runs the Hint, Firework and Shuffle,
// counts the play time and, once the last answer is found, waits for running animations, plays the clear
// sound and hands over to the level-end flow a second later. The back key leaves for home.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/store/PropsType.h"
#include "engine/loop/Routine.h"
#include "engine/tween/Sequence.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/SelectResult.h"
#include "play/views/BoxItem.h"
#include "play/views/PanelView.h"
#include "play/views/PlayPage.h"
#include "ui/shell/ItemCache.h"

namespace game {

class BaseData;
class LetterView;
class MainPlayUI;
class MainPlayWordView;
class SideView;
class WordData;

class MainPlayPage : public PlayPage<MainPlayDataMgr> {
    ENGINE_COMPONENT(MainPlayPage)
public:
    static constexpr float MaxDistance = 5;
    // Seconds of a letter's flight into its line or the jar.
    static constexpr float FlyTime = 0.5333f;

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

    LetterView* GetLetterView(int letterId) const;
    PuppyController* Puppy() const { return _puppyController; }
    PanelView* GetPanelView() const { return _panelView; }
    SideView* GetSideView() const { return _sideView; }
    void AddWaitTime(float time);
    void ChangeDic(bool show);

    // --- what the page shows (tests, the guides) ---
    float WaitTime() const { return _waitTime; }
    bool NeedGameEnd() const { return _needGameEnd; }
    const PanelView::LetterViewList& LetterViews() const { return _letterViews; }
    MainPlayWordView* WordViewOf(const WordData* word) const;
    size_t WordViewCount() const { return _wordViewsDic.size(); }
    float LetterSize() const { return _letterSize; }
    int RowCount() const { return _rowCount; }

    // --- the answer-area layout ---
    struct Layout {
        float letterSize = 0;
        std::vector<std::vector<std::string>> rows;
    };
    // `height`: the answer area's height to lay out for (negative: the area's own).
    Layout FindOptimalLayout(std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow, int maxRows,
                             float height = -1);
    std::optional<std::vector<std::vector<std::string>>> CreateRows(const std::vector<std::string>& words,
                                                                    float letterSize, float spaceFactorCol, int maxRows,
                                                                    float containerWidth);
    bool TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                       float letterSize, float spaceFactorCol, float containerWidth);
    static bool AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& words);
    float CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween);
    // The measures the layout works in (letter sizes of the answer area's font); virtual so that the layout
    // can be tried on words of chosen widths.
    virtual float GetWordRate(const std::string& word);
    float GetCharRate(char16_t c);
    virtual float GetHighRate();
    // Longest first, equal lengths in their saved order: a resumed level keeps the order it had.
    static void SortAnswers(std::vector<std::string>& words);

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
    // A big board limited by the screen's height borrows the answer area's spare height.
    void LendAnswerHeightToBoard(const SinglePlayConfig& config);
    // The side of one letter tile for the current level on the board as it is laid out now.
    float BoardTileSize() const;
    // The band between the board's top row of tiles and the lowest answer line, as world y (low, high); the
    // floating label lives in it and the found letters cross it on their way to their line.
    std::pair<float, float> BandBelowAnswers() const;
    void FitWordLink();
    // How much of the answer area's height, at its bottom, the floating word needs beyond the band it already
    // has under the area (0 when the band is enough); kept as the rows' lift.
    float LabelLift();

    // --- judged drags ---
    // The page's answer to a drag the rules judged for its panel: the puppy, the sound, the letters' flight.
    void DoDealAnswerFinish(const SelectResult& result);
    void CheckCompletePuppy(const SelectResult& result);
    engine::Routine DealSelectAnswer(WordData* word);
    engine::Routine DealSelectExtra(SelectResult result);
    // One found letter's way to its box: up out of the board along its column, across the band under the
    // answers, up into its box; so it crosses neither other columns of the board nor other answers' lines.
    std::vector<engine::Vec3> FlightPath(engine::Vec3 from, engine::Vec3 to, float bandY) const;

    // --- props ---
    // Hint and Firework start alike: with no word left to hint a toast says so; otherwise the prop is used and
    // the words it marked come back. Nothing when it was not used.
    std::optional<std::vector<std::string>> UseWordProp(PropsType type);
    void OnClickHintBtn();
    void OnClickFireworkBtn();
    void OnClickShuffleBtn();

    // --- the level's end and the puppy ---
    void EndGameMode();
    void GameEnd();
    engine::Routine IEDelayGameEnd();
    void ShowLongWaitPuppy() override;
    void PreparePuppy();
    void OnClickPuppy() override;
    void CheckChatItemPosition();
    void ShowBoxAnim(engine::SequencePtr sequence);
    void OnCloseMainPlay() { CloseUI(); }
    void OnPlayPageInputActive(bool active) { SetInputActivePage(active); }

    MainPlayUI* _ui = nullptr;
    PanelView* _panelView = nullptr;
    SideView* _sideView = nullptr;
    std::unordered_map<const BaseData*, MainPlayWordView*> _baseDataWordViewsDic;
    std::unordered_map<const WordData*, MainPlayWordView*> _wordViewsDic;
    std::vector<MainPlayWordView*> _wordCacheViews;
    std::unique_ptr<ItemCache<BoxItem>> _boxItemCache;
    std::vector<LetterView*> _letterCacheViews;
    PanelView::LetterViewList _letterViews;
    PanelView::LetterViewMap _letterViewsId;
    std::unordered_map<char16_t, float> _widthRate;
    float _letterSize = 0;
    float _letterSizeCap = 84;
    float _liftedRows = 0;   // the answer rows' lift above the area's middle, leaving the floating word its band
    float _lentToBoard = 0;  // height the answer area gives a big board, taken back at the next layout
    float _puppyLowered = 0;
    int _rowCount = 0;
    bool _subscribed = false;
    engine::SequencePtr _inSequence;
    engine::SequencePtr _outSequence;
    engine::SequencePtr _backSequence;
    engine::SequencePtr _fireworkSequence;
};

}  // namespace game
