#include "play/main/MainPlayPage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/PuppyDataMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/store/RestoreData.h"
#include "engine/anim/SkeletonView.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/CommonHandler.h"
#include "meta/GuideHandler.h"
#include "meta/props/PropsHandler.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/BannerAdapter.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/NotchScreenAdapter.h"
#include "play/main/MainPlayArg.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayWordView.h"
#include "play/main/WordData.h"
#include "play/model/LetterData.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "play/views/PlayPageImpl.h"
#include "play/views/SideView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/SelectAnswerPfx.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace game {

template class PlayPage<MainPlayDataMgr>;

ENGINE_REGISTER_COMPONENT(MainPlayPage);

using Platform::Analyze::DurodFeedback;
using Platform::Analyze::GameBtnClick;
using playpage::Effects;
using playpage::Height;
using playpage::LetterText;
using playpage::Width;

namespace {
constexpr float kMaxLetterSize = 84;
// A tile's letter draws at about this share of its font box once fitted (the box is the line's height).
constexpr float kTileLetterShare = 0.9f;
constexpr float kLetterStagger = 0.035f;
// How much of a found letter shows while it passes over the other tiles of its column.
constexpr float kUnderGlassAlpha = 0.22f;
// The clear band between the puppy's feet and the answer area's lower edge.
constexpr float kPuppyFreeBand = 100;

}  // namespace

// ---- the mode's hooks of the shared page ----

std::shared_ptr<engine::Template> PlayMode<MainPlayDataMgr>::RowTemplate() {
    return GameViewFactory::CreateWordView();
}

MainPlayDataMgr* MainPlayPage::FindPlayDataMgr() const {
    return DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
}

// The panel hands each drag to this page, which has the rules judge it, reacts, and hands the result back for
// the panel to draw.
void MainPlayPage::InitPanel() {
    _panelView->Init(&_letterViews, &_letterViewsId, _playDataMgr, [this](const SelectInfo& info) {
        SelectResult result = MainPlayHandler::Judge(info);
        DoDealAnswerFinish(result);
        return result;
    });
}

void MainPlayPage::PrepareMode(const std::shared_ptr<PageArg>& arg) {
    auto* mainArg = dynamic_cast<MainPlayArg*>(arg.get());
    _fromHome = mainArg && mainArg->IsFromHome;
    const int level = _playDataMgr ? _playDataMgr->StageData.LevelIndex() : 1;
    // From level 20 on each opening counts as meeting the bonus-word experiment.
    if (AbTestMgr::Inst) AbTestMgr::Inst->StainBonus(level);
    // Level 1's guide brings a puppy of its own.
    if (_ui && _puppyController) {
        if (level == 1)
            _puppyController->HidePuppy();
        else
            _puppyController->ShowPuppy();
    }
}

engine::RectTransform* MainPlayPage::WordGroupPlace() const {
    const bool firstLevel = !_playDataMgr || _playDataMgr->StageData.LevelIndex() == 1;
    return firstLevel ? _ui->WordGroupNoPuppyTrans : _ui->WordGroupNormalTrans;
}

float MainPlayPage::MusicDelay() const {
    const bool late = _fromHome || (_playDataMgr && _playDataMgr->StageData.VerseLevel == 1);
    return late ? 1.0f : 0.0f;
}

void MainPlayPage::SubscribeMode(bool add) {
    Wire(add, MessageCmd::EndMainPlayGameMode, &MainPlayPage::EndGameMode);
    Wire(add, MessageCmd::AddWaitTime, &MainPlayPage::AddWaitTime);
    Wire(add, MessageCmd::CloseMainPlay, &MainPlayPage::OnClosePlay);
    Wire(add, MessageCmd::OnPaperPlaneActivityPageClose, &MainPlayPage::GameEnd);
}

// The board first: the answer area's letters are sized against the board's.
void MainPlayPage::BuildLevel() {
    UpdateLayoutSize();
    GenerateLetter();
    GenerateBox();
}

void MainPlayPage::BeforeBoardLayout() {
    LendAnswerHeightToBoard(*_playDataMgr->RestoreData().Config);
}

void MainPlayPage::ForceUpdateWords() {
    for (WordData* word : _playDataMgr->GridData.GetWordDataDic()) _panelView->ForceUpdateWord(word);
}

void MainPlayPage::OnJudgedAnswer(const SelectResult& result) {
    StartRoutine(DealSelectAnswer(result.WordData));
}

void MainPlayPage::TryShowGuide() {
    GuideHandler::TryShowMainPlayGuide();
}

void MainPlayPage::HideToFinish() {
    MainPlayHandler::HideMainPlayToFinish();
}

const DurodFeedback::SourceEnum& MainPlayPage::PuppySource() const {
    return DurodFeedback::SourceEnum::SourceMgScr;
}

const GameBtnClick::SourceEnum& MainPlayPage::PageSource() const {
    return GameBtnClick::SourceEnum::SourceMgScr;
}

// Two chrysalis boxes a level at most.
bool MainPlayPage::CanShowBoxChrysalis() const {
    return 2 - _playDataMgr->LevelChrysalisCount() > 0;
}

bool MainPlayPage::BackRefused() const {
    return _playDataMgr && _playDataMgr->IsNewBieState();
}

void MainPlayPage::LeaveUnfinished() {
    MainPlayHandler::EndGameMode(&UIType::Home);
}

// ---- building the level ----

// The board first: the answer area's letters are sized against the board's.
void MainPlayPage::LendAnswerHeightToBoard(const SinglePlayConfig& config) {
    engine::RectTransform* answers = _ui->GridParentTrans;
    engine::RectTransform* play = _ui->PlayTrans;
    if (!answers || !play || !_ui->WordGroupTrans) return;
    // The puppy keeps its place while the area's lower edge rises, as far as the free band under its feet
    // allows, so it stays clear of the title above and the board below.
    auto move = [&](float dy) {
        answers->SetOffsetMin(answers->offsetMin() + engine::Vec2{0, dy});
        play->SetOffsetMax(play->offsetMax() + engine::Vec2{0, dy});
        if (_ui->PuppyTrans) {
            const float lowered = std::min(_lentToBoard, kPuppyFreeBand);
            engine::Vec2 at = _ui->PuppyTrans->anchoredPosition();
            at.y += _puppyLowered - lowered;
            _puppyLowered = lowered;
            _ui->PuppyTrans->SetAnchoredPosition(at);
        }
    };
    if (_lentToBoard != 0) {
        const float back = _lentToBoard;
        _lentToBoard = 0;
        move(-back);
    }
    if (engine::Player* player = GetPlayer()) engine::UISystem::Of(*player).RunLayout();
    const float rows = static_cast<float>(config.row), cols = static_cast<float>(config.col);
    const float h = Height(play) - Height(_ui->UpTrans) - Height(_ui->BottomTrans);
    const float widthCell = (Width(play) - 10) / cols;
    if ((h - 10) / rows >= widthCell) return;  // the width already limits the board
    // A board limited by the height takes what the answers do not need: the most height, up to the board's
    // full width, that still lets the answers reach the board's letter size.
    _answerArea = _ui->WordGroupTrans;
    const float areaHeight = Height(_answerArea);
    std::vector<std::string> words = config.answers;
    const float need = widthCell * rows - (h - 10);
    for (float d = need; d > 0; d -= 8) {
        const float tile = std::min(widthCell, (h - 10 + d) / rows);
        const float letters =
            kTileLetterShare * LetterView::CalculateCoefficient(138, 0.652174f, 240, 0.575f, tile) * tile;
        _letterSizeCap = std::min(kMaxLetterSize, letters);
        if (FindOptimalLayout(words, 0.8f, 0.12f, 4, areaHeight - d).letterSize >= _letterSizeCap - 0.5f) {
            _lentToBoard = d;
            move(d);
            break;
        }
    }
    _letterSizeCap = kMaxLetterSize;
}

// ---- the answer-area layout ----

bool MainPlayPage::AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                                  const std::vector<std::string>& words) {
    size_t placed = 0;
    for (const auto& row : rows) placed += row.size();
    return placed == words.size();
}

MainPlayPage::Layout MainPlayPage::FindOptimalLayout(std::vector<std::string>& words, float spaceFactorCol,
                                                     float spaceFactorRow, int maxRows, float areaHeight) {
    SortAnswers(words);
    Layout best;
    const float width = Width(_answerArea), height = areaHeight >= 0 ? areaHeight : Height(_answerArea);
    for (int k = 1; k <= maxRows; ++k) {
        auto rows = CreateRows(words, 1, spaceFactorCol, k, width - 10);
        if (!rows || !AllWordsPlaced(*rows, words)) continue;
        float maxWidth = 0;
        for (const auto& row : *rows) maxWidth = std::max(maxWidth, CalculateRowWidth(row, 1, spaceFactorCol));
        const float hr = GetHighRate();
        // Rows of nothing measurable would divide by zero: the cap decides then.
        float s = _letterSizeCap;
        if (maxWidth > 0) s = std::min(s, width / maxWidth);
        const float rowsHeight = (static_cast<float>(k) + static_cast<float>(k - 1) * spaceFactorRow) * hr;
        if (rowsHeight > 0) s = std::min(s, height / rowsHeight);
        if (s > best.letterSize) {
            best.letterSize = s;
            best.rows = std::move(*rows);
        }
    }
    return best;
}

void MainPlayPage::GenerateBox() {
    if (!_ui || !_playDataMgr || !_playDataMgr->RestoreData().Config || !_ui->WordGroupTrans) return;
    // The saved answer list itself is ordered: the save and level 1's teaching order read this order.
    auto& words = _playDataMgr->RestoreData().Config->answers;
    SortAnswers(words);
    _answerArea = _ui->WordGroupTrans;
    // The answers never outgrow the board's letters: on a big board the board reads first.
    _letterSizeCap = kMaxLetterSize;
    for (LetterView* tile : _letterViews)
        if (tile && tile->letterText) _letterSizeCap = std::min(_letterSizeCap, tile->letterText->fontSizeUsed());
    Layout layout = FindOptimalLayout(words, 0.8f, 0.12f, 4);
    // The floating word reads at a glance only near its own size. Where the band between the answers and the
    // board is short (a small board takes the width, the answers their whole area), the answers give the band
    // the lower part of their area, as long as their letters stay at least two thirds of what they were.
    const float lift = LabelLift();
    if (lift > 0) {
        std::vector<std::string> lower = words;
        Layout lifted = FindOptimalLayout(lower, 0.8f, 0.12f, 4, Height(_answerArea) - lift);
        if (lifted.letterSize >= layout.letterSize * 2 / 3) {
            layout = std::move(lifted);
            words = std::move(lower);
        } else {
            _liftedRows = 0;
        }
    }
    const float s = layout.letterSize;
    const float gap = 0.8f * s, rowGap = 0.12f * s;
    const float hr = GetHighRate();
    const auto n = static_cast<float>(layout.rows.size());
    _letterSize = s;
    _rowCount = static_cast<int>(layout.rows.size());
    float y = hr * ((n * s + (n - 1) * rowGap) / 2 - s / 2) + _liftedRows / 2;
    for (const auto& row : layout.rows) {
        float x = -CalculateRowWidth(row, s, gap) / 2;
        for (const auto& word : row) {
            const float r = GetWordRate(word);
            WordData* data = _playDataMgr->GridData.GetWordDataDic().Find(word);
            if (!data) continue;
            MainPlayWordView* view = TakeRow(word);
            if (!view) continue;
            const float cx = x + r * s / 2;
            InitRow(view, data, {cx, y}, {r * s, hr * s}, s);
            for (const BaseData* box : data->BoxList) _baseDataWordViewsDic[box] = view;
            x = cx + r * s / 2 + gap;
        }
        y -= (s + rowGap) * hr;
    }
    FitWordLink();
}

namespace {
// A node's drawn extent in world y, its shown children's included (a word line's backdrop reaches past it).
std::pair<float, float> WorldSpanY(const engine::Node* node) {
    float low = 1e9f, high = -1e9f;
    auto add = [&](const engine::Node* n) {
        const auto* rt = n->GetComponent<engine::RectTransform>();
        if (!rt) return;
        for (const engine::Vec3& c : rt->GetWorldCorners()) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
    };
    add(node);
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (node->Child(i)->ActiveSelf()) add(node->Child(i));
    return {low, high};
}
}  // namespace

float MainPlayPage::LabelLift() {
    _liftedRows = 0;
    if (!_panelView || !_panelView->wordLinkView || !_answerArea) return 0;
    engine::Node* label = _panelView->wordLinkView->GetNode();
    engine::Node* area = _answerArea->GetNode();
    if (!label->Parent()) return 0;
    float tilesTop = -1e9f;
    for (LetterView* tile : _letterViews)
        if (tile) tilesTop = std::max(tilesTop, WorldSpanY(tile->GetNode()).second);
    if (tilesTop < -1e8f) return 0;
    // The band the label needs, and the one under the area now, in the area's own units.
    const float band = _panelView->wordLinkView->FullSizeBand();
    const float needWorld = label->Parent()->TransformPoint({0, band}).y - label->Parent()->TransformPoint({0, 0}).y;
    const float bottomWorld = _answerArea->GetWorldCorners()[0].y;
    const float areaBottom = area->InverseTransformPoint({0, bottomWorld}).y;
    const float tiles = area->InverseTransformPoint({0, tilesTop}).y;
    const float need = area->InverseTransformPoint({0, bottomWorld + needWorld}).y - areaBottom;
    _liftedRows = std::max(0.0f, need - (areaBottom - tiles));
    return _liftedRows;
}

std::pair<float, float> MainPlayPage::BandBelowAnswers() const {
    float tilesTop = -1e9f, linesBottom = 1e9f;
    for (LetterView* tile : _letterViews)
        if (tile) tilesTop = std::max(tilesTop, WorldSpanY(tile->GetNode()).second);
    for (const auto& [word, view] : _wordViewsDic)
        if (view && view->GetNode()->ActiveSelf())
            linesBottom = std::min(linesBottom, WorldSpanY(view->GetNode()).first);
    if (tilesTop < -1e8f || linesBottom > 1e8f) return {0, 0};
    return {tilesTop, linesBottom};
}

void MainPlayPage::FitWordLink() {
    if (!_panelView || !_panelView->wordLinkView) return;
    engine::Node* label = _panelView->wordLinkView->GetNode();
    engine::Node* parent = label->Parent();
    const auto [low, high] = BandBelowAnswers();
    if (!parent || !(high > low)) return;
    const float localLow = parent->InverseTransformPoint({0, low}).y;
    const float localHigh = parent->InverseTransformPoint({0, high}).y;
    _panelView->wordLinkView->FitBand(std::min(localLow, localHigh), std::max(localLow, localHigh));
}

std::vector<engine::Vec3> MainPlayPage::FlightPath(engine::Vec3 from, engine::Vec3 to, float bandY) const {
    // The corners are rounded by a few points on a quarter circle, so the letter turns rather than jerks.
    const float r = std::min({std::abs(to.x - from.x) / 2, std::abs(bandY - from.y) / 2, std::abs(to.y - bandY) / 2,
                              std::abs(to.y - from.y) / 6});
    const float side = to.x >= from.x ? 1.0f : -1.0f;
    std::vector<engine::Vec3> path;
    auto corner = [&](engine::Vec2 centre, float startDeg, float endDeg) {
        for (int i = 0; i <= 4; ++i) {
            const float a = (startDeg + (endDeg - startDeg) * static_cast<float>(i) / 4) * engine::math::kDeg2Rad;
            path.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a), from.z});
        }
    };
    if (std::abs(to.x - from.x) < 1 || r < 1) {
        path.push_back({from.x, bandY, from.z});
        path.push_back({to.x, bandY, from.z});
    } else if (side > 0) {
        corner({from.x + r, bandY - r}, 180, 90);
        corner({to.x - r, bandY + r}, 270, 360);
    } else {
        corner({from.x - r, bandY - r}, 0, 90);
        corner({to.x + r, bandY + r}, 270, 180);
    }
    path.push_back(to);
    return path;
}

// ---- judged drags ----

engine::Routine MainPlayPage::DealSelectAnswer(WordData* word) {
    engine::NextFrame next;
    co_await next;
    // On the first level the guide comes back for the next word while this one flies to its line.
    if (_playDataMgr && !_playDataMgr->IsGameEnd && !MainPlayHandler::IsEnding())
        GuideHandler::TryShowNextNewbieGuide(GuideHandler::NextNewbieDelay);
    MainPlayWordView* view = WordViewOf(word);
    if (!word || !view) co_return;
    const std::u16string letters = engine::utf16::FromUtf8(word->Word);
    PfxMgr* pfx = Effects();
    const auto [bandLow, bandHigh] = BandBelowAnswers();
    const bool band = bandHigh > bandLow;
    for (size_t i = 0; i < word->LetterIdList.size(); ++i) {
        LetterView* tile = GetLetterView(word->LetterIdList[i]);
        if (!tile) {
            D::Error("[CrossView] DealSelectAnswer Get View Fail");
            continue;
        }
        if (!pfx || i >= letters.size()) continue;
        const float from = tile->FontSize() / 100, to = view->FontSize() / 100;
        const engine::Vec3 start = tile->GetNode()->Position(), end = view->GetWordPosition(static_cast<int>(i));
        if (!band) {
            pfx->Show(PfxType::SelectAnswerFly, start, end, engine::Vec3{from, from, from}, engine::Vec3{to, to, to},
                      PfxArg(LetterText(letters[i])), 0, FlyTime);
            continue;
        }
        // The letter crosses the band at its middle, once its own column has taken it out of the board.
        PfxInfo info(PfxType::SelectAnswerFly);
        info.arg1 = LetterText(letters[i]);
        info.Parent = PfxMgr::LayerNode(UILayer::PlayEffect);
        info.OriginPos = start;
        info.OriginScale = {from, from, 1};
        info.Duration = FlyTime;
        PfxBehaviour* letter = pfx->CreatePfx(info);
        if (!letter) continue;
        engine::Node* node = letter->GetNode();
        node->SetPosition(start);
        node->SetLocalScale({from, from, 1});
        letter->OnEnter(info);
        // Each letter leaves a moment after the one before, so the letters of a column do not bunch up in
        // the band; all of them still land within the flight's time.
        const float delay = std::min(kLetterStagger * static_cast<float>(i), FlyTime / 3);
        auto flight = engine::Tweens::MakeSequence();
        auto move = engine::Tweens::PathMove(node, FlightPath(start, end, (bandLow + bandHigh) / 2), FlyTime - delay);
        move->SetEase(engine::Ease::InOutSine);
        // Over the rest of its column the letter passes under the glass: faint once off its own tile, whole
        // again as it clears the board's top, so it reads as leaving the board rather than covering tiles.
        const auto* tileRect = tile->GetNode()->GetComponent<engine::RectTransform>();
        const std::array<engine::Vec3, 4> corners =
            tileRect ? tileRect->GetWorldCorners() : std::array<engine::Vec3, 4>{};
        const float fadeSpan = std::max(1e-4f, std::abs(corners[1].y - corners[0].y) / 3);
        engine::Handle<PfxBehaviour> flying(letter);
        move->OnUpdate([flying, start, bandLow, fadeSpan] {
            PfxBehaviour* live = flying.GetLive();
            auto* pfx = live ? dynamic_cast<SelectAnswerPfx*>(live) : nullptr;
            if (!pfx || !pfx->text) return;
            const float y = pfx->GetNode()->Position().y;
            const float offOwn = std::clamp((y - start.y) / fadeSpan, 0.0f, 1.0f);
            const float aboveBoard = std::clamp((y - bandLow) / fadeSpan, 0.0f, 1.0f);
            const float over = std::min(offOwn, 1 - aboveBoard);
            pfx->text->color.a = 1 - (1 - kUnderGlassAlpha) * over;
        });
        flight->Insert(delay, move);
        flight->Insert(delay, engine::Tweens::Scale(node, engine::Vec3{to, to, 1}, FlyTime - delay));
        engine::Handle<PfxMgr> owner(pfx);
        flight->OnComplete([owner, info] {
            if (PfxMgr* m = owner.GetLive()) m->RecyclePfx(info);
        });
        flight->SetTarget(node);
    }
    engine::WaitSeconds flight(FlyTime);
    co_await flight;
    view = WordViewOf(word);
    if (!view) co_return;
    view->UpdateState(true);
    if (PfxMgr* effects = Effects()) {
        const float s = view->effectScale;
        effects->Show(letters.size() <= 5 ? PfxType::AnswerArriveShort : PfxType::AnswerArriveLong,
                      view->GetNode()->Position(), engine::Vec3{}, engine::Vec3{s, s, s}, engine::Vec3{s, s, s});
    }
}

// ---- props ----

std::optional<std::vector<std::string>> MainPlayPage::UseWordProp(PropsType type) {
    MainPlayDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd) return std::nullopt;
    if (data->GridData.GetNoHintNoFindWordData().empty()) {
        if (PfxMgr* pfx = Effects()) pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Hint_Unable_Toast"));
        return std::nullopt;
    }
    UsePropsResultArg result = PropsHandler::TryBasicUseProp(type, *data);
    if (result.ResultType != UsePropResultType::Success) return std::nullopt;
    PlayGameSound(AudioIndex::PropsHint);
    if (!result.ResultWordData || result.ResultWordData->empty()) {
        D::Error("[GameCrossPage] OnClickHintBtn Success But Data Is NULL ");
        return std::nullopt;
    }
    return std::move(result.ResultWordData);
}

void MainPlayPage::OnClickHintBtn() {
    const auto words = UseWordProp(PropsType::Hint);
    if (!words) return;
    UpdateHintState(_playDataMgr->GridData.GetWordDataDic().Find(words->front()));
}

void MainPlayPage::OnClickFireworkBtn() {
    const auto words = UseWordProp(PropsType::Firework);
    if (words) LaunchFirework(*words);
}

void MainPlayPage::AddWaitTime(float time) {
    _waitTime = std::max(_waitTime, time);
}

void MainPlayPage::ChangeDic(bool show) {
    if (show) Messager::Dispatch<>(MessageCmd::DicEnter);
}

}  // namespace game
