/*
 * Plays a journey level on top of the shared play page, in two kinds: Initials, where answers
 * gather in rows under a tip, and Crumbs, where a found word passes letters on to other rows.
 * Widths are measured at letter size 1, and the layout that allows the largest letter wins.
 * GenerateBox draws that layout and records it with its word count; in an Initials level
 * UpdateBoxView later compares the record with the words now shown and animates the growth. Judged
 * drags run as coroutines, while props go through UseWordProp and AfterRelayout. Row views are
 * looked up again after a wait, because they may have gone meanwhile.
 */
#include "journey/pages/JourneyPlayPage.h"

#include <algorithm>
#include <cmath>

#include "core/D.h"
#include "core/GameContext.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/PuppyDataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/SkeletonView.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyHandler.h"
#include "journey/JourneyWordData.h"
#include "journey/views/JourneyPlayWordView.h"
#include "journey/views/JourneyTipView.h"
#include "meta/CommonHandler.h"
#include "meta/GuideHandler.h"
#include "meta/props/PropsHandler.h"
#include "meta/props/UsePropsResultArg.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/BannerAdapter.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/NotchScreenAdapter.h"
#include "play/model/LetterData.h"
#include "play/model/PlayDefine.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "play/views/PlayPageImpl.h"
#include "play/views/SideView.h"
#include "ui/bindings/JourneyPlayUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace game {

// The shared page is a template whose member definitions come in with PlayPageImpl.h; this
// instantiates it for the journey's data manager in this one translation unit.
template class PlayPage<JourneyDataMgr>;

ENGINE_REGISTER_COMPONENT(JourneyPlayPage);

using Platform::Analyze::DurodFeedback;
using Platform::Analyze::GameBtnClick;
using Platform::Analyze::GameScrShow;
using playpage::Effects;
using playpage::Height;
using playpage::LetterText;
using playpage::Width;

namespace {
constexpr float kRelayoutMove = 0.5f;
constexpr float kRelayoutSlide = 0.2f;

// The smallest of the limits that are there: a zero measure (nothing shown, nothing measurable) sets none.
float LetterSizeWithin(float width, float widthUnits, float height, float heightUnits) {
    // The unit counts are widths and heights at letter size 1, so a division gives the size that
    // just fits. Width 900 over 6 units allows 150 and height 400 over 5 units allows 80, so the
    // result is 80 unless MaxLetterSize is lower. A negative measure ends as 0.
    float size = JourneyPlayPage::MaxLetterSize;
    if (widthUnits > 0) size = std::min(size, width / widthUnits);
    if (heightUnits > 0) size = std::min(size, height / heightUnits);
    return std::max(size, 0.0f);
}
}  // namespace

// ---- the mode's hooks of the shared page ----

std::shared_ptr<engine::Template> PlayMode<JourneyDataMgr>::RowTemplate() {
    return GameViewFactory::CreateJourneyWordView();
}

JourneyDataMgr* JourneyPlayPage::FindPlayDataMgr() const {
    // Null until the data managers exist; the hooks that can run that early check for it.
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}

void JourneyPlayPage::InitPanel() {
    // The panel receives the addresses of the page's letter maps, not copies, so these members
    // must stay in place while the panel uses them.
    _panelView->Init(&_letterViews, &_letterViewsId, _playDataMgr);
}

bool JourneyPlayPage::IsInitials() const {
    // Without data the answer is false, so the analytics sources below fall back to their Crumbs
    // values.
    return _playDataMgr && _playDataMgr->CurrentJourneyType() == JourneyType::Initials;
}

void JourneyPlayPage::PrepareMode(const std::shared_ptr<PageArg>& /*arg*/) {
    AnalyzeMgr::SendGameScrShow(IsInitials() ? GameScrShow::ScrNameEnum::ScrNameJourneyInitials
                                             : GameScrShow::ScrNameEnum::ScrNameJourneyCrumbs,
                                GameScrShow::SourceEnum::SourceJourneyScr);
    if (_puppyController) _puppyController->ShowPuppy();
}

engine::RectTransform* JourneyPlayPage::WordGroupPlace() const {
    return _ui->WordGroupNormalTrans;
}

void JourneyPlayPage::SubscribeMode(bool add) {
    // The same list serves subscribing and unsubscribing, chosen by `add`, so a message added here
    // is also taken off again.
    Wire(add, MessageCmd::OnDealJourneySelectFinish, &JourneyPlayPage::DoDealAnswerFinish);
    Wire(add, MessageCmd::EndJourneyPlayGameMode, &JourneyPlayPage::EndGameMode);
    Wire(add, MessageCmd::CloseJourneyPlay, &JourneyPlayPage::OnClosePlay);
}

// The rows first: the journey's board is sized by its own cells alone.
void JourneyPlayPage::BuildLevel() {
    UpdateLayoutSize();
    GenerateBox();
    GenerateLetter();
}

void JourneyPlayPage::CleanUpMode() {
    // The tip word decides which layout search runs, so one left over would lay the next level out
    // as if it had a tip. The tip view itself is just hidden, since GenerateBox creates one only
    // when the pointer is null.
    _tipWord.clear();
    if (_journeyTipView) _journeyTipView->GetNode()->SetActive(false);
    engine::Tweens::KillAndReset(_relayoutSequence);
    _lastOptimalLayout = {};
    _tipLines = 1;
    // With a count of 0, UpdateBoxView would take every shown word for a new one, so GenerateBox
    // has to record the real count before any growth.
    _lastOptimalCount = 0;
}

void JourneyPlayPage::ForceUpdateWords() {
    // The dictionary is keyed by pointers to const, while the panel's call takes a mutable word.
    for (auto& [word, view] : _wordViewsDic) _panelView->ForceUpdateWord(const_cast<JourneyWordData*>(word));
}

void JourneyPlayPage::DrawJudged(const Journey::SelectResult& result) {
    if (_panelView) _panelView->DealSelectFinish(result);
}

void JourneyPlayPage::OnJudgedAnswer(const Journey::SelectResult& result) {
    // The coroutine takes the result by value, because it runs on over later frames when the
    // caller's reference may no longer be valid.
    StartRoutine(DealSelectAnswer(result));
}

void JourneyPlayPage::TryShowGuide() {
    // The guide points at the board of a running level; without the journey's data there is none.
    if (_playDataMgr) GuideHandler::TryShowJourneyPlayGuide();
}

void JourneyPlayPage::HideToFinish() {
    JourneyHandler::HideJourneyPlayToFinish();
}

const DurodFeedback::SourceEnum& JourneyPlayPage::PuppySource() const {
    return IsInitials() ? DurodFeedback::SourceEnum::SourceJourneyInitials
                        : DurodFeedback::SourceEnum::SourceJourneyCrumbs;
}

const GameBtnClick::SourceEnum& JourneyPlayPage::PageSource() const {
    return IsInitials() ? GameBtnClick::SourceEnum::SourceJourneyInitials
                        : GameBtnClick::SourceEnum::SourceJourneyCrumbs;
}

// Only while the level still has chrysalises to collect.
bool JourneyPlayPage::CanShowBoxChrysalis() const {
    return JourneyHandler::Context().Butterfly->CanShowBoxChrysalis(_playDataMgr->LevelChrysalisCount());
}

void JourneyPlayPage::LeaveUnfinished() {
    JourneyHandler::EndGameMode(false);
}

// ---- the answer-area layout ----

float JourneyPlayPage::GetWordRate(const std::string& word) {
    // The tip is measured whole by the text component and divided by that component's font size,
    // giving its width per unit of letter size: 640 wide at font size 100 is a rate of 6.4. With
    // nothing to measure by, the rate is 0, which LetterSizeWithin reads as no limit.
    if (!_tipWord.empty() && word == _tipWord) {
        if (!_tmpText || _tmpText->fontSize <= 0) return 0;
        return _tmpText->GetPreferredValues(word).x / _tmpText->fontSize;
    }
    return PlayPage::GetWordRate(word);
}

bool JourneyPlayPage::AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                                     const std::vector<std::string>& words) const {
    // A split can leave words out, so it counts only when the number placed matches. The tip takes
    // a place in the rows without being in `words`, hence the extra one.
    size_t placed = 0;
    for (const auto& row : rows) placed += row.size();
    return placed == words.size() + (_tipWord.empty() ? 0 : 1);
}

JourneyPlayPage::Layout JourneyPlayPage::FindOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol,
                                                           float spaceFactorRow, int maxRows) {
    // The row limit binds only the search without a tip; under a tip the number of rows follows
    // from the tip's width.
    if (_tipWord.empty()) return FindNormalOptimalLayout(words, spaceFactorCol, spaceFactorRow, maxRows);
    return FindInitialOptimalLayout(words, spaceFactorCol, spaceFactorRow);
}

JourneyPlayPage::Layout JourneyPlayPage::FindNormalOptimalLayout(const std::vector<std::string>& words,
                                                                 float spaceFactorCol, float spaceFactorRow,
                                                                 int maxRows) {
    Layout best;
    // Nothing to show: no rows, rather than a size out of nothing.
    if (words.empty()) return best;
    const float width = Width(_answerArea), height = Height(_answerArea);
    const float hr = GetHighRate();
    // Tries each row count up to the limit and keeps the split with the largest letter. When no
    // split places every word, `best` stays without rows.
    for (int k = 1; k <= maxRows; ++k) {
        auto rows = CreateRows(words, 1, spaceFactorCol, k, width - 10);
        if (!rows || !AllWordsPlaced(*rows, words)) continue;
        // Rows left empty are not drawn.
        rows->erase(std::remove_if(rows->begin(), rows->end(), [](const auto& row) { return row.empty(); }),
                    rows->end());
        // Counted after empty rows are dropped, so the height needed is that of the rows really
        // drawn. With 3 rows, a row gap of 0.2 and a height rate of 1 it is 3 + 2 × 0.2 = 3.4
        // units, so a 340 high area allows size 100.
        const auto n = static_cast<float>(rows->size());
        float widest = 0;
        for (const auto& row : *rows) widest = std::max(widest, CalculateRowWidth(row, 1, spaceFactorCol));
        const float size = LetterSizeWithin(width, widest, height, ((n - 1) * spaceFactorRow + n) * hr);
        // Strictly larger, so on a tie the split tried first, with the lower row limit, stays.
        if (size > best.letterSize) {
            best.letterSize = size;
            best.rows = std::move(*rows);
        }
    }
    return best;
}

// The tip's drawn width per unit of letter size. On two lines it is the wider line: 300 and 260
// measured at font size 100 give 3.0. A result of 0 for two lines means that the tip has no break
// or cannot be measured.
float JourneyPlayPage::GetTipRate(int lines) {
    if (lines <= 1) return GetWordRate(_tipWord);
    if (!_tmpText || _tmpText->fontSize <= 0) return 0;
    engine::Text* text = _tmpText;
    auto width = [text](std::string_view line) { return text->GetPreferredValues(line).x; };
    const std::string broken = JourneyTipView::BreakInTwo(_tipWord, width);
    const size_t at = broken.find('\n');
    if (at == std::string::npos) return 0;
    // The views point into `broken`, which therefore has to outlive both measurements.
    const std::string_view all(broken);
    return std::max(width(all.substr(0, at)), width(all.substr(at + 1))) / text->fontSize;
}

JourneyPlayPage::Layout JourneyPlayPage::FindInitialOptimalLayout(const std::vector<std::string>& words,
                                                                  float spaceFactorCol, float spaceFactorRow) {
    Layout best;
    const float hr = GetHighRate();
    // A long tip takes a second line when that lets the answers under it draw larger; one that fits keeps one.
    for (int lines = 1; lines <= 2; ++lines) {
        const float t = GetTipRate(lines);
        // A tip that cannot be broken ends the search with the one-line layout already stored.
        if (lines > 1 && t <= 0) break;
        Layout layout;
        // Row 0 holds the tip alone. The size check below sends the first answer to a new row,
        // however short it is.
        layout.rows = {{_tipWord}};
        for (const auto& word : words) {
            // Greedy filling in the given order. With a tip 10 units wide, a gap of 0.5 and a row
            // at 6, a word of 3 joins (9.5), while a word of 4 would make 10.5 and starts a new
            // row.
            auto& last = layout.rows.back();
            // The gap before a joining word counts: a row never runs wider than the tip above it.
            if (layout.rows.size() == 1 ||
                CalculateRowWidth(last, 1, spaceFactorCol) + spaceFactorCol + GetWordRate(word) > t)
                layout.rows.push_back({word});
            else
                last.push_back(word);
        }
        // An answer longer than the tip still gets a row of its own, so the widest row has to be
        // searched for and is not simply the tip.
        float widest = t;
        for (size_t i = 1; i < layout.rows.size(); ++i)
            widest = std::max(widest, CalculateRowWidth(layout.rows[i], 1, spaceFactorCol));
        // The tip's second line stands in the rows' pitch like one more row.
        const auto n = static_cast<float>(layout.rows.size() + static_cast<size_t>(lines - 1));
        // Height is reckoned with the tip's second line included, so two lines win only if the
        // narrower tip gains more than the added height costs.
        layout.letterSize =
            LetterSizeWithin(Width(_answerArea), widest, Height(_answerArea), hr * ((n - 1) * spaceFactorRow + n));
        // The one-line layout is taken whatever its size, so the result has rows even at size 0.
        // `_tipLines` is set together with it, because GenerateBox and UpdateBoxView must place
        // the rows by the same line count.
        if (lines == 1 || layout.letterSize > best.letterSize) {
            best = std::move(layout);
            _tipLines = lines;
        }
    }
    return best;
}

void JourneyPlayPage::GenerateBox() {
    if (!_ui || !_playDataMgr || !_ui->WordGroupTrans) return;
    std::vector<std::string> words = _playDataMgr->GetShowWord();
    // Must be set before the layout search, which branches on it and measures the tip through it.
    _tipWord = _playDataMgr->GetWordTip();
    _answerArea = _ui->WordGroupTrans;
    // Initials keep the data's order: UpdateBoxView takes the words past the recorded count as the
    // new ones, which holds only while shown words are added at the end.
    if (!IsInitials()) SortAnswers(words);
    _tipLines = 1;
    Layout layout = FindOptimalLayout(words, SpaceCol, SpaceRow, 4);
    _lastOptimalLayout = layout;
    _lastOptimalCount = words.size();
    JourneyHandler::DoUpdateViewOrder(&_lastOptimalLayout.rows);
    const float L = layout.letterSize, hr = GetHighRate();
    const bool tip = !_tipWord.empty();
    const int tipLines = tip ? _tipLines : 1;
    // Row slots in height: a two-line tip over two answer rows takes 4, one more than there are
    // rows.
    const auto n = static_cast<float>(layout.rows.size() + static_cast<size_t>(tipLines - 1));
    const float pitch = (L + SpaceRow * L) * hr;
    // Centre of the top slot, with the block centred on 0. For L 100, a row gap of 0.2, a height
    // rate of 1 and 3 slots, the block is 340 high, so y starts at 170 - 50 = 120 and goes down by
    // 120 to 0 and -120.
    float y = hr * ((L * n + SpaceRow * L * (n - 1)) / 2 - L / 2);
    for (size_t r = 0; r < layout.rows.size(); ++r) {
        const auto& row = layout.rows[r];
        if (r == 0 && tip) {
            // Made once and reused by later levels. If it cannot be made, the rows below still
            // keep their places, as y moves on regardless.
            if (!_journeyTipView)
                if (auto made = GameViewFactory::CreateJourneyTipView())
                    if (engine::Node* node = made->Instantiate(_ui->WordGroupGo)) {
                        node->SetName("Tip");
                        _journeyTipView = node->GetComponent<JourneyTipView>();
                    }
            if (_journeyTipView) {
                // Centred on the row slots its lines take.
                const float t = GetTipRate(tipLines), lines = static_cast<float>(tipLines);
                // With two lines and the numbers above, the centre is 120 - 60 = 60 and the height
                // 220, so the tip spans 170 down to -50 and the next row stands at -120.
                _journeyTipView->GetNode()->SetActive(true);
                _journeyTipView->SetLineCount(tipLines);
                _journeyTipView->Init({0, y - pitch * (lines - 1) / 2},
                                      {t * L, hr * L * (lines + SpaceRow * (lines - 1))}, _tipWord);
            }
            y -= pitch * static_cast<float>(tipLines);
            continue;
        }
        // `x` starts at the row's left edge and goes through each word in two halves, so that it
        // is at the word's centre when the row is placed. Words 200 and 300 wide with a gap of 20
        // start at -260 and get centres -160 and 110.
        float x = -CalculateRowWidth(row, L, SpaceCol * L) / 2;
        for (const auto& word : row) {
            const float rate = GetWordRate(word);
            JourneyWordData* data = _playDataMgr->GridData.GetWordDataDic().Find(word);
            x += rate * L / 2;
            if (data)
                if (JourneyPlayWordView* view = TakeRow(word)) InitRow(view, data, {x, y}, {rate * L, hr * L}, L);
            x += rate * L / 2 + SpaceCol * L;
        }
        y -= pitch;
    }
}

// Grows the rows by the words that have come to be shown since the last layout. Returns the
// running animation, so that callers can append what must follow it, or null when there is nothing
// to add.
engine::SequencePtr JourneyPlayPage::UpdateBoxView() {
    if (!_playDataMgr || !_ui) return nullptr;
    const std::vector<std::string> shown = _playDataMgr->GetShowWord();
    if (_lastOptimalCount >= shown.size()) return nullptr;
    if (_answerArea == nullptr) _answerArea = _ui->WordGroupTrans;
    const Layout old = _lastOptimalLayout;
    std::vector<std::vector<std::string>> rows = old.rows;
    // With no rows recorded, the tip's row is put in first, since the loops below treat row 0 as
    // the tip.
    if (rows.empty()) rows.push_back({_tipWord});
    float L = old.letterSize;
    // The tip keeps the lines the level started with; the rows under it stay as wide as it is drawn.
    const int tipLines = _tipWord.empty() ? 1 : _tipLines;
    const float t = GetTipRate(tipLines);
    bool relayout = false;
    // New words join the last row until it would reach the tip's width; then the word moves to a
    // new row and the whole block is sized again. With a tip of 10 units, a row that would come to
    // 9.5 takes the word, and one that would come to 10 does not.
    for (size_t i = _lastOptimalCount; i < shown.size(); ++i) {
        rows.back().push_back(shown[i]);
        if (CalculateRowWidth(rows.back(), 1, GrowSpaceCol) >= t) {
            rows.back().pop_back();
            rows.push_back({shown[i]});
            relayout = true;
        }
    }
    const float hr = GetHighRate();
    const auto n = static_cast<float>(rows.size() + static_cast<size_t>(tipLines - 1));
    // Another row needs more height, so the letter size is worked out again. While the words fit
    // into the last row, the size stays.
    if (relayout) {
        float widest = t;
        for (size_t i = 1; i < rows.size(); ++i) widest = std::max(widest, CalculateRowWidth(rows[i], 1, GrowSpaceCol));
        L = LetterSizeWithin(Width(_answerArea), widest, Height(_answerArea), hr * ((n - 1) * GrowSpaceRow + n));
    }
    // One relayout at a time: a sequence still running would go on moving the same views towards
    // places that no longer hold.
    engine::Tweens::KillAndReset(_relayoutSequence);
    auto sequence = engine::Tweens::MakeSequence();
    const float d0 = 0;
    const float gap = GrowSpaceCol * L, pitch = L + GrowSpaceRow * L;
    float y = hr * ((L * n + GrowSpaceRow * L * (n - 1)) / 2 - L / 2);
    JourneyGridData& grid = _playDataMgr->GridData;
    // The step down is in the loop header so that the `continue` paths below take it too.
    for (size_t i = 0; i < rows.size(); ++i, y -= pitch * hr) {
        const auto& row = rows[i];
        if (i == 0) {
            const auto lines = static_cast<float>(tipLines);
            if (relayout && _journeyTipView)
                _journeyTipView->MoveAndScaleTo({{0, y - pitch * hr * (lines - 1) / 2, 0},
                                                 {L * t, L * hr * (lines + GrowSpaceRow * (lines - 1)), 0},
                                                 0},
                                                sequence, d0);
            // The tip's second line takes a row's place.
            y -= pitch * hr * (lines - 1);
            continue;
        }
        // An equal word count means an unchanged row, since words are only appended. It moves when
        // the block was sized again and otherwise stays as it is.
        const bool existed = i < old.rows.size();
        const float rowWidth = CalculateRowWidth(row, L, gap);
        if (existed && old.rows[i].size() == row.size()) {
            if (!relayout) continue;
            float x = -rowWidth / 2;
            for (const auto& word : row) {
                const float w = GetWordRate(word) * L;
                if (JourneyPlayWordView* view = WordViewOf(grid.GetWordDataDic().Find(word)))
                    view->MoveAndScaleTo({{x + w / 2, y, 0}, {w, L * hr, 0}, 0}, sequence, d0);
                x += w + gap;
            }
            continue;
        }
        // Half of what a row gains in width is the distance its old words travel. Growing from 400
        // to 520 gives a shift of 60: the left edge goes from -200 to -260. A row that is new uses
        // half the width of its first word instead.
        float shift = 0, xOld = 0;
        if (existed) {
            const float o = CalculateRowWidth(old.rows[i], L, gap);
            shift = std::fabs(rowWidth - o) / 2;
            xOld = -o / 2;
        } else if (!row.empty()) {
            shift = GetWordRate(row.front()) * L / 2;
        }
        float x = -rowWidth / 2;
        for (const auto& word : row) {
            const float w = GetWordRate(word) * L;
            const PosAndSizeInfo final{{x + w / 2, y, 0}, {w, L * hr, 0}, shift};
            JourneyWordData* data = grid.GetWordDataDic().Find(word);
            if (JourneyPlayWordView* view = WordViewOf(data)) {
                // An old word first goes to its place in the old row at the new size, and from 0.5
                // s on slides to its final place, making room for the new word.
                view->MoveAndScaleTo({{xOld + w / 2, y, 0}, {w, L * hr, 0}, 0}, sequence, d0);
                view->NewLineMoveAndScaleTo(final, false, sequence, d0 + kRelayoutMove);
                xOld += w + gap;
            } else if (data) {
                if (JourneyPlayWordView* fresh = TakeRow(word)) {
                    InitRow(fresh, data, {x + w / 2, y}, {w, L * hr}, L);
                    // A new word enters without its hinted or found look; the callbacks that
                    // callers append to the sequence draw its real state once it has arrived.
                    fresh->ForceSetNotHintNotFind();
                    fresh->NewLineMoveAndScaleTo(final, true, sequence, d0 + kRelayoutMove);
                }
            }
            x += w + gap;
        }
    }
    // The whole relayout lasts its moves and its slides, even when one of them has nothing to move.
    sequence->InsertCallback(kRelayoutMove + kRelayoutSlide, [] {});
    if (_journeyTipView) _journeyTipView->UpdateText();
    // Recorded after the loop, which still needs the old rows to tell grown rows from unchanged
    // ones.
    _lastOptimalLayout = {L, std::move(rows)};
    _lastOptimalCount = shown.size();
    sequence->SetTarget(this);
    _relayoutSequence = sequence;
    return sequence;
}

// ---- judged drags ----

engine::Routine JourneyPlayPage::DealSelectAnswer(Journey::SelectResult result) {
    engine::NextFrame next;
    co_await next;
    JourneyWordData* word = result.WordData;
    if (!word) co_return;
    // A word that already has a row gets its letters flown in. In Initials a word without one
    // first needs a place, which the relayout makes.
    if (WordViewOf(word)) {
        co_await DealNormalAnswer(word);
        // Crumbs leave from the found word's own row, so they wait until its letters have landed
        // there.
        if (!IsInitials()) co_await DealAnswerCrumbs(result, word);
    } else if (IsInitials()) {
        co_await DealAnswerInitials(word);
    }
}

engine::Routine JourneyPlayPage::DealNormalAnswer(JourneyWordData* word) {
    JourneyPlayWordView* view = WordViewOf(word);
    if (!view) co_return;
    // Decoded to UTF-16 so that an index counts letters; in UTF-8 an accented letter takes several
    // bytes and would shift the ones after it.
    const std::u16string letters = engine::utf16::FromUtf8(word->Word);
    PfxMgr* pfx = Effects();
    for (size_t i = 0; i < word->LetterIdList.size(); ++i) {
        LetterView* tile = GetLetterView(word->LetterIdList[i]);
        if (!tile) {
            D::Error("[CrossView] DealSelectAnswer Get View Fail");
            continue;
        }
        if (!pfx || i >= letters.size()) continue;
        // The flying letter is scaled by font size over 100: from a tile at 80 to a row at 50 it
        // shrinks from 0.8 to 0.5.
        const float from = tile->FontSize() / 100, to = view->FontSize() / 100;
        pfx->Show(PfxType::SelectAnswerFly, tile->GetNode()->Position(), view->GetWordPosition(static_cast<int>(i)),
                  engine::Vec3{from, from, from}, engine::Vec3{to, to, to}, PfxArg(LetterText(letters[i])), 0, FlyTime);
    }
    // Waited even when no effects could be shown, so the answer appears after the same delay.
    engine::WaitSeconds flight(FlyTime);
    co_await flight;
    // The row may have been removed during the flight, so the pointer from before the wait is not
    // used again.
    view = WordViewOf(word);
    if (!view) co_return;
    view->UpdateState(true);
    if (PfxMgr* effects = Effects()) {
        const float s = view->effectScale;
        effects->Show(ArrivalEffect(letters.size()), view->GetNode()->Position(), engine::Vec3{}, engine::Vec3{s, s, s},
                      engine::Vec3{s, s, s});
    }
    if (_journeyTipView && _journeyTipView->GetNode()->ActiveSelf()) _journeyTipView->UpdateText();
}

engine::Routine JourneyPlayPage::DealAnswerCrumbs(Journey::SelectResult result, JourneyWordData* word) {
    if (result.crumbs.empty()) co_return;
    // Checked before the pause as well, so that a word without a row does not wait for nothing.
    JourneyPlayWordView* found = WordViewOf(word);
    if (!found) co_return;
    bool moved = false;
    engine::WaitSeconds beat(8.0f / 30);
    co_await beat;
    found = WordViewOf(word);
    if (!found) co_return;
    const std::u16string letters = engine::utf16::FromUtf8(word->Word);
    std::vector<char16_t> crumbLetters;
    std::vector<bool> shown;
    // The two lists run parallel to the crumbs. A null crumb still takes its place, as letter 0
    // and not shown, so that `sources` keeps the same indexes.
    for (JourneyBoxData* crumb : result.crumbs) {
        crumbLetters.push_back(crumb ? crumb->Letter : u'\0');
        shown.push_back(crumb && WordViewOf(crumb->WordData));
    }
    const std::vector<int> sources = CrumbSources(letters, crumbLetters, shown);
    PfxMgr* pfx = Effects();
    for (size_t i = 0; i < result.crumbs.size(); ++i) {
        JourneyBoxData* crumb = result.crumbs[i];
        JourneyPlayWordView* target = crumb ? WordViewOf(crumb->WordData) : nullptr;
        if (!target || sources[i] < 0) continue;
        const int a = sources[i];
        const engine::Vec3 from = found->GetWordPosition(a);
        const engine::Vec3 to = target->GetWordPosition(crumb->Pos.second);
        const float s = found->FontSize() / 100;
        // Chosen by height: a target below the found word takes the downward effect, one above it
        // or level with it the upward one.
        if (pfx)
            pfx->Show(from.y > to.y ? PfxType::CrumbsFlyDown : PfxType::CrumbsFlyUp, from, to, engine::Vec3{s, s, s},
                      engine::Vec3{s, s, s}, PfxArg(LetterText(letters[static_cast<size_t>(a)])), 0, CrumbsFlyTime);
        // Set even without an effects manager, so the wait below does not depend on effects.
        moved = true;
    }
    if (moved) {
        engine::WaitSeconds flight(CrumbsFlyTime);
        co_await flight;
    }
    // Covers crumbs that had no source letter too: their rows are updated as well, without a
    // flight of their own. The second argument is true when nothing flew at all.
    for (JourneyBoxData* crumb : result.crumbs)
        if (JourneyPlayWordView* target = crumb ? WordViewOf(crumb->WordData) : nullptr)
            target->UpdateCrumbs(crumb->Pos.second, !moved);
}

// Gives each shown crumb the index of the letter it flies from, or -1. The search goes on after
// the last match, so no letter is used twice: for "LEVEL", crumbs L, V, L give 0, 2, 4, while V,
// E, E give 2, 3, -1. A crumb not shown uses up no letter, and neither does one without a match.
std::vector<int> JourneyPlayPage::CrumbSources(const std::u16string& found, const std::vector<char16_t>& crumbs,
                                               const std::vector<bool>& shown) {
    std::vector<int> sources(crumbs.size(), -1);
    size_t j = 0;
    for (size_t i = 0; i < crumbs.size(); ++i) {
        if (i >= shown.size() || !shown[i]) continue;
        for (size_t a = j; a < found.size(); ++a)
            if (found[a] == crumbs[i]) {
                sources[i] = static_cast<int>(a);
                j = a + 1;
                break;
            }
    }
    return sources;
}

engine::Routine JourneyPlayPage::DealAnswerInitials(JourneyWordData* word) {
    engine::SequencePtr sequence = UpdateBoxView();
    if (sequence) {
        // The sequence may outlast the page, so the callback holds a handle and does nothing once
        // the page is gone.
        engine::Handle<JourneyPlayPage> self(this);
        sequence->AppendCallback([self, word] {
            JourneyPlayPage* page = self.GetLive();
            if (JourneyPlayWordView* view = page ? page->WordViewOf(word) : nullptr) view->UpdateState(true);
        });
    }
    // Ends after one frame without waiting for the relayout; the answer is filled in by the
    // callback above.
    engine::NextFrame next;
    co_await next;
}

// ---- props ----

std::optional<UsePropsResultArg> JourneyPlayPage::UseWordProp(PropsType type) {
    JourneyDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd) return std::nullopt;
    std::vector<JourneyWordData*> free;
    // Looked for before the prop is tried, so with no free word left the player gets a toast and
    // no use is attempted.
    if (data->GridData.GetNoHintNoFindWordData(free).empty()) {
        if (PfxMgr* pfx = Effects()) pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Hint_Unable_Toast"));
        return std::nullopt;
    }
    UsePropsResultArg result = PropsHandler::TryBasicUseProp(type, *data);
    // Other outcomes end here as an empty result, which both buttons take as a signal to stop.
    if (result.ResultType != UsePropResultType::Success) return std::nullopt;
    return result;
}

// Runs `then` once the rows have settled. Crumbs levels, and Initials levels with no new word, run
// it at once; otherwise a marked word may not have its row in place yet.
void JourneyPlayPage::AfterRelayout(std::function<void()> then) {
    engine::SequencePtr sequence = IsInitials() ? UpdateBoxView() : nullptr;
    if (!sequence) {
        then();
        return;
    }
    if (UIMgr* ui = UIMgr::Inst) {
        // Input is off for as long as the sequence lasts. It is given back by the UI manager's
        // delay and not by a callback of the sequence, so it does not depend on the sequence
        // reaching its end.
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, sequence->Duration());
    }
    sequence->AppendCallback(std::move(then));
}

void JourneyPlayPage::OnClickHintBtn() {
    auto result = UseWordProp(PropsType::Hint);
    if (!result) return;
    PlayGameSound(AudioIndex::PropsHint);
    JourneyWordData* word = nullptr;
    // Both an absent list and an empty one are ruled out, since front() on an empty vector is
    // undefined.
    if (result->ResultWordData && !result->ResultWordData->empty())
        word = _playDataMgr->GridData.GetWordDataDic().Find(result->ResultWordData->front());
    if (!word) {
        // Nothing marked: the rows and the board stay as they are.
        D::Error("[GameCrossPage] OnClickHintBtn Success But Data Is NULL ");
        return;
    }
    engine::Handle<JourneyPlayPage> self(this);
    AfterRelayout([self, word] {
        if (JourneyPlayPage* page = self.GetLive()) page->UpdateHintState(word);
    });
}

void JourneyPlayPage::OnClickFireworkBtn() {
    auto result = UseWordProp(PropsType::Firework);
    if (!result) return;
    // An absent list becomes an empty one, which UpdateFireworkState reports and drops.
    std::vector<std::string> words = result->ResultWordData.value_or(std::vector<std::string>{});
    engine::Handle<JourneyPlayPage> self(this);
    // Mutable so that the captured words can be moved out when the callback runs; it is meant to
    // run once.
    AfterRelayout([self, words = std::move(words)]() mutable {
        if (JourneyPlayPage* page = self.GetLive()) page->UpdateFireworkState(std::move(words));
    });
}

void JourneyPlayPage::UpdateFireworkState(std::vector<std::string> words) {
    // The firework's sound comes after the relayout, together with the launch, whereas the hint's
    // plays on the press.
    PlayGameSound(AudioIndex::PropsHint);
    JourneyDataMgr* data = _playDataMgr;
    const auto present = [&](const std::string& w) { return data && data->GridData.GetWordDataDic().Find(w); };
    // One word known to the grid is enough to go on, and the list is then passed whole, unknown
    // words included.
    if (words.empty() || std::none_of(words.begin(), words.end(), present)) {
        D::Error("[GameCrossPage] OnClickHintBtn Success But Data Is NULL ");
        return;
    }
    LaunchFirework(words);
}

}  // namespace game
