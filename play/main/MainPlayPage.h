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
class MainPlayHandler;
class MainPlayUI;
class MainPlayWordView;
class SideView;
class WordData;

template <>
struct PlayMode<MainPlayDataMgr> {
    using UI = MainPlayUI;
    using Panel = PanelView;
    using WordView = MainPlayWordView;
    using Word = WordData;
    using Result = SelectResult;
    using Handler = MainPlayHandler;
    // Seconds of a letter's flight into its line or the jar.
    static constexpr float FlyTime = 0.5333f;
    static std::shared_ptr<engine::Template> RowTemplate();
};

extern template class PlayPage<MainPlayDataMgr>;

class MainPlayPage : public PlayPage<MainPlayDataMgr> {
    ENGINE_COMPONENT(MainPlayPage)
public:
    static constexpr float MaxDistance = 5;
    // Seconds of a letter's flight into its line or the jar.
    static constexpr float FlyTime = Mode::FlyTime;

    void AddWaitTime(float time);
    void ChangeDic(bool show);

    // --- what the page shows (tests, the guides) ---
    float LetterSize() const { return _letterSize; }
    int RowCount() const { return _rowCount; }

    // --- the answer-area layout ---
    // `height`: the answer area's height to lay out for (negative: the area's own).
    Layout FindOptimalLayout(std::vector<std::string>& words, float spaceFactorCol, float spaceFactorRow, int maxRows,
                             float height = -1);
    static bool AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& words);

    // --- props (the side bar's messages) ---
    void OnClickHintBtn() override;
    void OnClickFireworkBtn() override;

private:
    // --- the mode's hooks of the shared page ---
    MainPlayDataMgr* FindPlayDataMgr() const override;
    void InitPanel() override;
    void PrepareMode(const std::shared_ptr<PageArg>& arg) override;
    engine::RectTransform* WordGroupPlace() const override;
    GameScr Screen() const override { return GameScr::Play; }
    float MusicDelay() const override;
    void SubscribeMode(bool add) override;
    void BuildLevel() override;
    void BeforeBoardLayout() override;
    void CleanUpMode() override { _baseDataWordViewsDic.clear(); }
    void ForceUpdateWords() override;
    void OnJudgedAnswer(const SelectResult& result) override;
    void TryShowGuide() override;
    std::string_view PageTag() const override { return "MainPlayPage"; }
    void HideToFinish() override;
    const Platform::Analyze::DurodFeedback::SourceEnum& PuppySource() const override;
    const Platform::Analyze::GameBtnClick::SourceEnum& PageSource() const override;
    bool CanShowBoxChrysalis() const override;
    bool BackRefused() const override;
    void LeaveUnfinished() override;

    // --- building the level ---
    void GenerateBox();
    // A big board limited by the screen's height borrows the answer area's spare height.
    void LendAnswerHeightToBoard(const SinglePlayConfig& config);
    // The band between the board's top row of tiles and the lowest answer line, as world y (low, high); the
    // floating label lives in it and the found letters cross it on their way to their line.
    std::pair<float, float> BandBelowAnswers() const;
    void FitWordLink();
    // How much of the answer area's height, at its bottom, the floating word needs beyond the band it already
    // has under the area (0 when the band is enough); kept as the rows' lift.
    float LabelLift();

    // --- judged drags ---
    engine::Routine DealSelectAnswer(WordData* word);
    // One found letter's way to its box: up out of the board along its column, across the band under the
    // answers, up into its box; so it crosses neither other columns of the board nor other answers' lines.
    std::vector<engine::Vec3> FlightPath(engine::Vec3 from, engine::Vec3 to, float bandY) const;

    // --- props ---
    // Hint and Firework start alike: with no word left to hint a toast says so; otherwise the prop is used and
    // the words it marked come back. Nothing when it was not used.
    std::optional<std::vector<std::string>> UseWordProp(PropsType type);

    std::unordered_map<const BaseData*, MainPlayWordView*> _baseDataWordViewsDic;
    float _letterSize = 0;
    float _letterSizeCap = 84;
    float _liftedRows = 0;   // the answer rows' lift above the area's middle, leaving the floating word its band
    float _lentToBoard = 0;  // height the answer area gives a big board, taken back at the next layout
    float _puppyLowered = 0;
    int _rowCount = 0;
};

}  // namespace game
