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

ENGINE_REGISTER_COMPONENT(JourneyPlayPage);

using Platform::Analyze::DurodFeedback;
using Platform::Analyze::GameBtnClick;
using Platform::Analyze::GameScrShow;

namespace {
constexpr int kBoxItemCapacity = 10;
constexpr float kMeasureFontSize = 100;
constexpr float kRelayoutMove = 0.5f;
constexpr float kRelayoutSlide = 0.2f;

CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}

void Play(AudioIndex index) {
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->PlaySound(index, 0, 1, PitchLevel::Level5);
}

PfxMgr* Effects() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}

void Vibrate(AmplitudeType amplitude) {
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(amplitude);
}

float Height(const engine::RectTransform* rect) {
    return rect ? rect->rect().height : 0;
}

float Width(const engine::RectTransform* rect) {
    return rect ? rect->rect().width : 0;
}

std::string LetterText(char16_t c) {
    return engine::utf16::ToUtf8(std::u16string(1, c));
}

size_t Letters(const std::string& word) {
    return engine::utf16::FromUtf8(word).size();
}

// The smallest of the limits that are there: a zero measure (nothing shown, nothing measurable) sets none.
float LetterSizeWithin(float width, float widthUnits, float height, float heightUnits) {
    float size = JourneyPlayPage::MaxLetterSize;
    if (widthUnits > 0) size = std::min(size, width / widthUnits);
    if (heightUnits > 0) size = std::min(size, height / heightUnits);
    return std::max(size, 0.0f);
}
}  // namespace

// ---- creation and opening ----

void JourneyPlayPage::Init() {
    PlayPage::Init();
    ClickBlankClose = false;
    _ui = dynamic_cast<JourneyPlayUI*>(BaseUI);
    _playDataMgr = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    _boxAsset = GameViewFactory::CreateJourneyWordView();
    _letterAsset = GameViewFactory::CreateLetterView();
    engine::Node* answerArea = _ui ? _ui->WordGroupGo : nullptr;
    // A hidden row measures the letters of the answer rows' font.
    if (answerArea && _boxAsset) {
        if (engine::Node* probe = _boxAsset->Instantiate(answerArea)) {
            probe->SetName("Measure");
            probe->SetActive(false);
            if (auto* view = probe->GetComponent<JourneyPlayWordView>()) _tmpText = view->wordText;
            if (_tmpText) {
                _tmpText->fontSize = kMeasureFontSize;
                _tmpText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
                _tmpText->resizeTextForBestFit = false;
                _tmpText->supportRichText = false;
            }
        }
        _boxItemCache =
            std::make_unique<ItemCache<BoxItem>>(GameViewFactory::CreateBoxItem(), answerArea, kBoxItemCapacity);
    }
    _panelView = _ui && _ui->PanelGo ? _ui->PanelGo->GetComponent<JourneyPanelView>() : nullptr;
    if (_panelView) _panelView->Init(&_letterViews, &_letterViewsId, _playDataMgr);
    _sideView = _ui && _ui->BottomGo ? _ui->BottomGo->GetComponent<SideView>() : nullptr;
    if (_sideView)
        _sideView->Init(false, {[] {
                                    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::ExtraInfo);
                                },
                                [] {
                                    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::GameDictionary);
                                }});
    if (_ui && _ui->FitGo) {
        _bannerAdapter = _ui->FitGo->GetOrAddComponent<BannerAdapter>();
        _bannerAdapter->Init();
        _notchScreenAdapter = _ui->FitGo->GetOrAddComponent<NotchScreenAdapter>();
        _notchScreenAdapter->customStart = true;
    }
    if (_ui) InitPuppy(_ui->PuppyGo, _ui->ChatBarItemGo);
}

void JourneyPlayPage::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    if (!_ui) _ui = dynamic_cast<JourneyPlayUI*>(BaseUI);
    if (_panelView) _panelView->SetVisible(isVisible);
    for (auto& [word, view] : _wordViewsDic)
        if (view && view->GetNode()->ActiveSelf() != isVisible) view->GetNode()->SetActive(isVisible);
}

bool JourneyPlayPage::IsInitials() const {
    return _playDataMgr && _playDataMgr->CurrentJourneyType() == JourneyType::Initials;
}

void JourneyPlayPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (!_playDataMgr && DataMgr::Inst) _playDataMgr = DataMgr::Inst->JourneyDataMgr.get();
    JourneyDataMgr* data = _playDataMgr;
    AnalyzeMgr::SendGameScrShow(IsInitials() ? GameScrShow::ScrNameEnum::ScrNameJourneyInitials
                                             : GameScrShow::ScrNameEnum::ScrNameJourneyCrumbs,
                                GameScrShow::SourceEnum::SourceJourneyScr);
    if (_puppyController) _puppyController->ShowPuppy();
    if (_ui) {
        engine::RectTransform* place = _ui->WordGroupNormalTrans;
        if (place && _ui->WordGroupTrans) {
            _ui->WordGroupTrans->SetAnchors(place->anchorMin(), place->anchorMax());
            _ui->WordGroupTrans->SetPivot(place->pivot());
            _ui->WordGroupTrans->SetSizeDelta(place->sizeDelta());
            _ui->WordGroupTrans->SetAnchoredPosition(place->anchoredPosition());
        }
        if (_ui->LeveTitleText && data && data->RestoreData().Config)
            _ui->LeveTitleText->SetText(LocaleMgr::TranslateLevelTitle(data->RestoreData().Config->title));
    }
    if (_bannerAdapter) _bannerAdapter->Prepare();
    if (_notchScreenAdapter) _notchScreenAdapter->CustomStart();
    CommonHandler::DoSetCurrentScr(GameScr::JourneyPlay);
    _needGameEnd = false;
    _waitTime = 0;
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    Play(AudioIndex::GameStart);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, 0, PitchLevel::Level5, 1, 0);
    if (_ui && _ui->LevelInfoText && data)
        _ui->LevelInfoText->Lang("Common_Btn_Level", std::to_string(data->StageData.LevelIndex()));
    _lastBackGroundTime = CommonHandler::GetNowTime();
    if (_ui && _ui->GridParentGo) _ui->GridParentGo->SetLocalScale({1, 1, 1});
    _longWait = 0;
    StartGameMode();
    if (_panelView) _panelView->Prepare();
    if (_sideView) _sideView->Prepare();
}

void JourneyPlayPage::AddEvent() {
    GamePage::AddEvent();
    if (_panelView) _panelView->AddEvent();
    if (_sideView) _sideView->AddEvent();
    if (_bannerAdapter) _bannerAdapter->AddEvent();
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnDealJourneySelectFinish,
                  Action<Journey::SelectResult>(this, &JourneyPlayPage::DoDealAnswerFinish));
    Messager::Add(MessageCmd::EndJourneyPlayGameMode, Action<>(this, &JourneyPlayPage::EndGameMode));
    Messager::Add(MessageCmd::ClickHint, Action<>(this, &JourneyPlayPage::OnClickHintBtn));
    Messager::Add(MessageCmd::ClickShuffle, Action<>(this, &JourneyPlayPage::OnClickShuffleBtn));
    Messager::Add(MessageCmd::ClickFirework, Action<>(this, &JourneyPlayPage::OnClickFireworkBtn));
    Messager::Add(MessageCmd::CloseJourneyPlay, Action<>(this, &JourneyPlayPage::OnCloseJourneyPlay));
    Messager::Add(MessageCmd::PlayPageInputActive, Action<bool>(this, &JourneyPlayPage::OnPlayPageInputActive));
    Messager::Add(MessageCmd::BeginBoxGuideAnim, Action<engine::SequencePtr>(this, &JourneyPlayPage::ShowBoxAnim));
    _subscribed = true;
}

void JourneyPlayPage::RemoveEvent() {
    if (_subscribed) {
        Messager::Remove(MessageCmd::OnDealJourneySelectFinish,
                         Action<Journey::SelectResult>(this, &JourneyPlayPage::DoDealAnswerFinish));
        Messager::Remove(MessageCmd::EndJourneyPlayGameMode, Action<>(this, &JourneyPlayPage::EndGameMode));
        Messager::Remove(MessageCmd::ClickHint, Action<>(this, &JourneyPlayPage::OnClickHintBtn));
        Messager::Remove(MessageCmd::ClickShuffle, Action<>(this, &JourneyPlayPage::OnClickShuffleBtn));
        Messager::Remove(MessageCmd::ClickFirework, Action<>(this, &JourneyPlayPage::OnClickFireworkBtn));
        Messager::Remove(MessageCmd::CloseJourneyPlay, Action<>(this, &JourneyPlayPage::OnCloseJourneyPlay));
        Messager::Remove(MessageCmd::PlayPageInputActive, Action<bool>(this, &JourneyPlayPage::OnPlayPageInputActive));
        Messager::Remove(MessageCmd::BeginBoxGuideAnim,
                         Action<engine::SequencePtr>(this, &JourneyPlayPage::ShowBoxAnim));
        _subscribed = false;
    }
    if (_bannerAdapter) _bannerAdapter->RemoveEvent();
    if (_sideView) _sideView->RemoveEvent();
    if (_panelView) _panelView->RemoveEvent();
    GamePage::RemoveEvent();
}

// ---- building the level ----

void JourneyPlayPage::StartGameMode() {
    JourneyDataMgr* data = _playDataMgr;
    if (!data) return;
    if (data->NeedRefreshView) {
        StarGame(data->IsRestore);
        JourneyHandler::DoUpdateNeedRefreshView(false);
    } else if (data->NeedRefreshActivityView) {
        StarGame(true);
        JourneyHandler::DoUpdateNeedRefreshActivityView(false);
    }
    if (!_panelView) return;
    _panelView->_isPlaying = true;
    if (!_letterViews.empty()) _panelView->SetLineWidth(_letterViews.front()->LineSize());
}

void JourneyPlayPage::StarGame(bool restore) {
    CleanUp();
    if (restore)
        RestoreGame();
    else
        NewGame();
    if (_panelView) _panelView->_isPlaying = true;
}

void JourneyPlayPage::CleanUp() {
    _tipWord.clear();
    if (_journeyTipView) _journeyTipView->GetNode()->SetActive(false);
    engine::Tweens::KillAndReset(_relayoutSequence);
    for (auto& [word, view] : _wordViewsDic) {
        if (!view) continue;
        view->CleanUp();
        view->GetNode()->SetActive(false);
        view->GetNode()->SetName("WordPooled");
        _wordCacheViews.push_back(view);
    }
    for (LetterView* tile : _letterViews) {
        if (!tile) continue;
        tile->GetNode()->SetActive(false);
        // A pooled tile names no cell: only the shown tiles answer to "Letter_{id}".
        tile->GetNode()->SetName("LetterPooled");
        _letterCacheViews.push_back(tile);
    }
    if (_panelView) _panelView->Clear();
    _wordViewsDic.clear();
    _letterViews.clear();
    _letterViewsId.clear();
    _lastOptimalLayout = {};
    _lastOptimalCount = 0;
}

void JourneyPlayPage::NewGame() {
    UpdateLayoutSize();
    GenerateBox();
    GenerateLetter();
    if (_panelView && _playDataMgr) _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

void JourneyPlayPage::RestoreGame() {
    UpdateLayoutSize();
    GenerateBox();
    GenerateLetter();
    RestoreView();
}

void JourneyPlayPage::RestoreView() {
    if (!_panelView || !_playDataMgr) return;
    for (LetterView* tile : _letterViews) _panelView->SetLineWidth(tile->LineSize());
    for (auto& [word, view] : _wordViewsDic) view->UpdateState(false);
    for (auto& [word, view] : _wordViewsDic) _panelView->ForceUpdateWord(const_cast<JourneyWordData*>(word));
    _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

void JourneyPlayPage::UpdateLayoutSize() {
    if (!_ui || !_playDataMgr || !_playDataMgr->RestoreData().Config) return;
    const auto& config = *_playDataMgr->RestoreData().Config;
    if (config.row <= 0 || config.col <= 0) return;
    const float h = Height(_ui->PlayTrans) - Height(_ui->UpTrans) - Height(_ui->BottomTrans);
    const float w = Width(_ui->PlayTrans);
    const float cell = std::min(w / static_cast<float>(config.col), h / static_cast<float>(config.row));
    if (_ui->DownTrans)
        _ui->DownTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                  cell * static_cast<float>(config.row));
    if (_ui->PlayFitTrans)
        _ui->PlayFitTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                     cell * static_cast<float>(config.col));
    if (_sideView) _sideView->UpdateLayout(cell * static_cast<float>(config.col));
    // The panel's rectangle is read next: lay it out now.
    if (engine::Player* player = GetPlayer()) engine::UISystem::Of(*player).RunLayout();
}

void JourneyPlayPage::GenerateLetter() {
    if (!_ui || !_panelView || !_playDataMgr || !_ui->PanelTrans) return;
    const auto& config = _playDataMgr->RestoreData().Config;
    if (!config || config->row <= 0 || config->col <= 0) return;
    const int rows = config->row, cols = config->col;
    const auto& letters = _playDataMgr->PanelData.Letters;
    if (letters.size() != static_cast<size_t>(rows * cols)) return;
    const float w = Width(_ui->PanelTrans) - 10, h = Height(_ui->PanelTrans) - 10;
    const float size = std::min(w / static_cast<float>(cols), h / static_cast<float>(rows));
    engine::Node* parent = _panelView->letterParentGr ? _panelView->letterParentGr->GetNode() : _ui->PanelGo;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            LetterData* letter = letters[static_cast<size_t>(r * cols + c)];
            if (!letter) continue;
            LetterView* tile = nullptr;
            if (!_letterCacheViews.empty()) {
                tile = _letterCacheViews.back();
                _letterCacheViews.pop_back();
            } else if (_letterAsset) {
                engine::Node* node = _letterAsset->Instantiate(parent);
                tile = node ? node->GetComponent<LetterView>() : nullptr;
            }
            if (!tile) continue;
            tile->GetNode()->SetName("Letter_" + std::to_string(letter->Id));
            tile->GetNode()->SetActive(true);
            const float x = size * static_cast<float>(c) - size * static_cast<float>(cols - 1) / 2;
            const float y = size * static_cast<float>(rows - 1) / 2 - size * static_cast<float>(r);
            tile->SetInfo(size, {x, y}, letter);
            _letterViews.push_back(tile);
            _letterViewsId[letter->Id] = tile;
        }
    _panelView->LayoutCells(size, cols, rows, {0, 0});
}

// ---- the answer-area layout ----

void JourneyPlayPage::SortAnswers(std::vector<std::string>& words) {
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return Letters(a) > Letters(b); });
}

float JourneyPlayPage::GetCharRate(char16_t c) {
    if (auto it = _widthRate.find(c); it != _widthRate.end()) return it->second;
    if (!_tmpText || _tmpText->fontSize <= 0) return 0;
    const float rate = _tmpText->GetPreferredValues(LetterText(c)).x / _tmpText->fontSize;
    _widthRate[c] = rate;
    return rate;
}

float JourneyPlayPage::GetHighRate() {
    if (!_tmpText || _tmpText->fontSize <= 0) return 1;
    return _tmpText->GetPreferredValues("TEST").y / _tmpText->fontSize;
}

float JourneyPlayPage::GetWordRate(const std::string& word) {
    if (!_tipWord.empty() && word == _tipWord) {
        if (!_tmpText || _tmpText->fontSize <= 0) return 0;
        return _tmpText->GetPreferredValues(word).x / _tmpText->fontSize;
    }
    const JourneyWordData* data = _playDataMgr ? _playDataMgr->GridData.GetWordDataDic().Find(word) : nullptr;
    if (!data) return 0;
    float rate = 0;
    const auto measure = [this](char16_t c) { return GetCharRate(c); };
    for (const BaseData* box : data->BoxList)
        if (box) rate += box->GetItemRate(measure);
    return rate;
}

float JourneyPlayPage::CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween) {
    float width = 0;
    for (const auto& word : row) width += GetWordRate(word) * letterSize;
    return width + (static_cast<float>(row.size()) - 1) * spaceBetween;
}

bool JourneyPlayPage::TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                                    float letterSize, float spaceFactorCol, float containerWidth) {
    for (const auto& word : words) {
        const float characters = static_cast<float>(Letters(word));
        int best = -1;
        float bestWidth = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const float w = CalculateRowWidth(rows[i], letterSize, letterSize * spaceFactorCol);
            if (characters * letterSize + w > containerWidth) continue;
            if (best < 0 || w < bestWidth) {
                best = static_cast<int>(i);
                bestWidth = w;
            }
        }
        if (best < 0) return false;
        rows[static_cast<size_t>(best)].push_back(word);
    }
    return true;
}

bool JourneyPlayPage::AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                                     const std::vector<std::string>& words) const {
    size_t placed = 0;
    for (const auto& row : rows) placed += row.size();
    return placed == words.size() + (_tipWord.empty() ? 0 : 1);
}

std::optional<std::vector<std::vector<std::string>>> JourneyPlayPage::CreateRows(const std::vector<std::string>& words,
                                                                                 float letterSize, float spaceFactorCol,
                                                                                 int maxRows, float containerWidth) {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(std::max(maxRows, 0)));
    if (!TryPlaceWords(rows, words, letterSize, spaceFactorCol, containerWidth)) return std::nullopt;
    return rows;
}

JourneyPlayPage::Layout JourneyPlayPage::FindOptimalLayout(const std::vector<std::string>& words, float spaceFactorCol,
                                                           float spaceFactorRow, int maxRows) {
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
    for (int k = 1; k <= maxRows; ++k) {
        auto rows = CreateRows(words, 1, spaceFactorCol, k, width - 10);
        if (!rows || !AllWordsPlaced(*rows, words)) continue;
        // Rows left empty are not drawn.
        rows->erase(std::remove_if(rows->begin(), rows->end(), [](const auto& row) { return row.empty(); }),
                    rows->end());
        const auto n = static_cast<float>(rows->size());
        float widest = 0;
        for (const auto& row : *rows) widest = std::max(widest, CalculateRowWidth(row, 1, spaceFactorCol));
        const float size = LetterSizeWithin(width, widest, height, ((n - 1) * spaceFactorRow + n) * hr);
        if (size > best.letterSize) {
            best.letterSize = size;
            best.rows = std::move(*rows);
        }
    }
    return best;
}

JourneyPlayPage::Layout JourneyPlayPage::FindInitialOptimalLayout(const std::vector<std::string>& words,
                                                                  float spaceFactorCol, float spaceFactorRow) {
    Layout layout;
    layout.rows = {{_tipWord}};
    const float t = GetWordRate(_tipWord);
    for (const auto& word : words) {
        auto& last = layout.rows.back();
        // The gap before a joining word counts: a row never runs wider than the tip above it.
        if (layout.rows.size() == 1 ||
            CalculateRowWidth(last, 1, spaceFactorCol) + spaceFactorCol + GetWordRate(word) > t)
            layout.rows.push_back({word});
        else
            last.push_back(word);
    }
    float widest = t;
    for (size_t i = 1; i < layout.rows.size(); ++i)
        widest = std::max(widest, CalculateRowWidth(layout.rows[i], 1, spaceFactorCol));
    const auto n = static_cast<float>(layout.rows.size());
    const float hr = GetHighRate();
    layout.letterSize =
        LetterSizeWithin(Width(_answerArea), widest, Height(_answerArea), hr * ((n - 1) * spaceFactorRow + n));
    return layout;
}

JourneyPlayWordView* JourneyPlayPage::TakeRow(const std::string& word) {
    JourneyPlayWordView* view = nullptr;
    if (!_wordCacheViews.empty()) {
        view = _wordCacheViews.back();
        _wordCacheViews.pop_back();
    } else if (_boxAsset && _ui && _ui->WordGroupGo) {
        engine::Node* node = _boxAsset->Instantiate(_ui->WordGroupGo);
        view = node ? node->GetComponent<JourneyPlayWordView>() : nullptr;
    }
    if (!view) return nullptr;
    view->GetNode()->SetName("Word_" + word);
    view->GetNode()->SetActive(true);
    view->GetNode()->SetLocalScale({1, 1, 1});
    return view;
}

void JourneyPlayPage::InitRow(JourneyPlayWordView* view, JourneyWordData* data, engine::Vec2 pos, engine::Vec2 size,
                              float letter) {
    view->Init(
        pos, size, data, _boxItemCache.get(), _ui ? _ui->GridParentGo : nullptr,
        [this](char16_t c) { return GetCharRate(c); }, letter);
    _wordViewsDic[data] = view;
}

void JourneyPlayPage::GenerateBox() {
    if (!_ui || !_playDataMgr || !_ui->WordGroupTrans) return;
    std::vector<std::string> words = _playDataMgr->GetShowWord();
    _tipWord = _playDataMgr->GetWordTip();
    _answerArea = _ui->WordGroupTrans;
    if (!IsInitials()) SortAnswers(words);
    Layout layout = FindOptimalLayout(words, SpaceCol, SpaceRow, 4);
    _lastOptimalLayout = layout;
    _lastOptimalCount = words.size();
    JourneyHandler::DoUpdateViewOrder(&_lastOptimalLayout.rows);
    const float L = layout.letterSize, hr = GetHighRate();
    const auto n = static_cast<float>(layout.rows.size());
    float y = hr * ((L * n + SpaceRow * L * (n - 1)) / 2 - L / 2);
    for (size_t r = 0; r < layout.rows.size(); ++r) {
        const auto& row = layout.rows[r];
        float x = -CalculateRowWidth(row, L, SpaceCol * L) / 2;
        if (r == 0 && !_tipWord.empty()) {
            if (!_journeyTipView)
                if (auto tip = GameViewFactory::CreateJourneyTipView())
                    if (engine::Node* node = tip->Instantiate(_ui->WordGroupGo)) {
                        node->SetName("Tip");
                        _journeyTipView = node->GetComponent<JourneyTipView>();
                    }
            if (_journeyTipView) {
                const float t = GetWordRate(_tipWord);
                _journeyTipView->GetNode()->SetActive(true);
                _journeyTipView->Init({x + t * L / 2, y}, {t * L, hr * L}, _tipWord);
            }
        } else {
            for (const auto& word : row) {
                const float rate = GetWordRate(word);
                JourneyWordData* data = _playDataMgr->GridData.GetWordDataDic().Find(word);
                x += rate * L / 2;
                if (data)
                    if (JourneyPlayWordView* view = TakeRow(word)) InitRow(view, data, {x, y}, {rate * L, hr * L}, L);
                x += rate * L / 2 + SpaceCol * L;
            }
        }
        y -= (L + SpaceRow * L) * hr;
    }
}

engine::SequencePtr JourneyPlayPage::UpdateBoxView() {
    if (!_playDataMgr || !_ui) return nullptr;
    const std::vector<std::string> shown = _playDataMgr->GetShowWord();
    if (_lastOptimalCount >= shown.size()) return nullptr;
    if (_answerArea == nullptr) _answerArea = _ui->WordGroupTrans;
    const Layout old = _lastOptimalLayout;
    std::vector<std::vector<std::string>> rows = old.rows;
    if (rows.empty()) rows.push_back({_tipWord});
    float L = old.letterSize;
    const float t = GetWordRate(_tipWord);
    bool relayout = false;
    for (size_t i = _lastOptimalCount; i < shown.size(); ++i) {
        rows.back().push_back(shown[i]);
        if (CalculateRowWidth(rows.back(), 1, GrowSpaceCol) >= t) {
            rows.back().pop_back();
            rows.push_back({shown[i]});
            relayout = true;
        }
    }
    const float hr = GetHighRate();
    const auto n = static_cast<float>(rows.size());
    if (relayout) {
        float widest = t;
        for (size_t i = 1; i < rows.size(); ++i) widest = std::max(widest, CalculateRowWidth(rows[i], 1, GrowSpaceCol));
        L = LetterSizeWithin(Width(_answerArea), widest, Height(_answerArea), hr * ((n - 1) * GrowSpaceRow + n));
    }
    engine::Tweens::KillAndReset(_relayoutSequence);
    auto sequence = engine::Tweens::MakeSequence();
    const float d0 = 0;
    const float gap = GrowSpaceCol * L, pitch = L + GrowSpaceRow * L;
    float y = hr * ((L * n + GrowSpaceRow * L * (n - 1)) / 2 - L / 2);
    JourneyGridData& grid = _playDataMgr->GridData;
    for (size_t i = 0; i < rows.size(); ++i, y -= pitch * hr) {
        const auto& row = rows[i];
        if (i == 0) {
            if (relayout && _journeyTipView)
                _journeyTipView->MoveAndScaleTo({{0, y, 0}, {L * t, L * hr, 0}, 0}, sequence, d0);
            continue;
        }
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
                view->MoveAndScaleTo({{xOld + w / 2, y, 0}, {w, L * hr, 0}, 0}, sequence, d0);
                view->NewLineMoveAndScaleTo(final, false, sequence, d0 + kRelayoutMove);
                xOld += w + gap;
            } else if (data) {
                if (JourneyPlayWordView* fresh = TakeRow(word)) {
                    InitRow(fresh, data, {x + w / 2, y}, {w, L * hr}, L);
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
    _lastOptimalLayout = {L, std::move(rows)};
    _lastOptimalCount = shown.size();
    sequence->SetTarget(this);
    _relayoutSequence = sequence;
    return sequence;
}

JourneyPlayWordView* JourneyPlayPage::WordViewOf(const JourneyWordData* word) const {
    if (!word) return nullptr;
    auto it = _wordViewsDic.find(word);
    return it == _wordViewsDic.end() ? nullptr : it->second;
}

LetterView* JourneyPlayPage::GetLetterView(int letterId) const {
    auto it = _letterViewsId.find(letterId);
    return it == _letterViewsId.end() ? nullptr : it->second;
}

// ---- judged drags ----

void JourneyPlayPage::CheckCompletePuppy(const Journey::SelectResult& result) {
    if (!JourneyHandler::IsAnswerOrExtra(result) || !_playDataMgr) return;
    if (_playDataMgr->ComboCountSinceLastPuppyFeedback < 3) return;
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeGameRewardWords,
                                  IsInitials() ? DurodFeedback::SourceEnum::SourceJourneyInitials
                                               : DurodFeedback::SourceEnum::SourceJourneyCrumbs);
    if (Letters(result.Word) > 5 || _playDataMgr->ComboIndex() > 3) {
        _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
        if (_puppyController) _puppyController->ShowPuppyWordComplete();
    }
}

void JourneyPlayPage::DoDealAnswerFinish(const Journey::SelectResult& result) {
    CheckCompletePuppy(result);
    if (_panelView) _panelView->DealSelectFinish(result);
    switch (result.SelectType) {
        case SelectBoxResultType::Error:
            Play(AudioIndex::GameWrong);
            break;
        case SelectBoxResultType::RepeatAnswer:
        case SelectBoxResultType::RepeatExtra:
            Play(AudioIndex::GameRepeat);
            break;
        case SelectBoxResultType::Answer:
            Play(AudioIndex::GameCorrect);
            StartRoutine(DealSelectAnswer(result));
            break;
        case SelectBoxResultType::Extra:
            Play(AudioIndex::GameExtra);
            StartRoutine(DealSelectExtra(result));
            break;
        case SelectBoxResultType::None:
            break;
    }
}

engine::Routine JourneyPlayPage::DealSelectAnswer(Journey::SelectResult result) {
    engine::NextFrame next;
    co_await next;
    JourneyWordData* word = result.WordData;
    if (!word) co_return;
    if (WordViewOf(word)) {
        co_await DealNormalAnswer(word);
        if (!IsInitials()) co_await DealAnswerCrumbs(result, word);
    } else if (IsInitials()) {
        co_await DealAnswerInitials(word);
    }
}

engine::Routine JourneyPlayPage::DealNormalAnswer(JourneyWordData* word) {
    JourneyPlayWordView* view = WordViewOf(word);
    if (!view) co_return;
    const std::u16string letters = engine::utf16::FromUtf8(word->Word);
    PfxMgr* pfx = Effects();
    for (size_t i = 0; i < word->LetterIdList.size(); ++i) {
        LetterView* tile = GetLetterView(word->LetterIdList[i]);
        if (!tile) {
            D::Error("[CrossView] DealSelectAnswer Get View Fail");
            continue;
        }
        if (!pfx || i >= letters.size()) continue;
        const float from = tile->FontSize() / 100, to = view->FontSize() / 100;
        pfx->Show(PfxType::SelectAnswerFly, tile->GetNode()->Position(), view->GetWordPosition(static_cast<int>(i)),
                  engine::Vec3{from, from, from}, engine::Vec3{to, to, to}, PfxArg(LetterText(letters[i])), 0, FlyTime);
    }
    engine::WaitSeconds flight(FlyTime);
    co_await flight;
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
        if (pfx)
            pfx->Show(from.y > to.y ? PfxType::CrumbsFlyDown : PfxType::CrumbsFlyUp, from, to, engine::Vec3{s, s, s},
                      engine::Vec3{s, s, s}, PfxArg(LetterText(letters[static_cast<size_t>(a)])), 0, CrumbsFlyTime);
        moved = true;
    }
    if (moved) {
        engine::WaitSeconds flight(CrumbsFlyTime);
        co_await flight;
    }
    for (JourneyBoxData* crumb : result.crumbs)
        if (JourneyPlayWordView* target = crumb ? WordViewOf(crumb->WordData) : nullptr)
            target->UpdateCrumbs(crumb->Pos.second, !moved);
}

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
        engine::Handle<JourneyPlayPage> self(this);
        sequence->AppendCallback([self, word] {
            JourneyPlayPage* page = self.GetLive();
            if (JourneyPlayWordView* view = page ? page->WordViewOf(word) : nullptr) view->UpdateState(true);
        });
    }
    engine::NextFrame next;
    co_await next;
}

engine::Routine JourneyPlayPage::DealSelectExtra(Journey::SelectResult result) {
    engine::NextFrame next;
    co_await next;
    PfxMgr* pfx = Effects();
    engine::Node* jar = UIMgr::Inst ? UIMgr::Inst->QueryTransform(std::string(PlayDefine::ExtraTransform)) : nullptr;
    const size_t count = Letters(result.Word);
    for (size_t i = 0; i < count && i < result.letterViews.size() && pfx && jar; ++i) {
        const LetterData* cell = result.letterViews[i];
        LetterView* tile = cell ? GetLetterView(cell->Id) : nullptr;
        if (!tile) continue;
        PfxInfo info(PfxType::SelectAnswerFly);
        info.arg1 = LetterText(cell->Letter);
        info.Parent = PfxMgr::LayerNode(UILayer::PlayEffect);
        info.OriginPos = tile->GetNode()->Position();
        PfxBehaviour* letter = pfx->CreatePfx(info);
        if (!letter) continue;
        engine::Node* node = letter->GetNode();
        node->SetPosition(tile->GetNode()->Position());
        const float s = tile->FontSize() / 100;
        node->SetLocalScale({s, s, s});
        letter->OnEnter(info);
        auto flight = engine::Tweens::MakeSequence();
        flight->Insert(0, engine::Tweens::Move(node, jar->Position(), FlyTime));
        flight->Insert(0, engine::Tweens::Scale(node, 0.7f * s, FlyTime / 2));
        flight->Insert(FlyTime / 2, engine::Tweens::Scale(node, 0.0f, FlyTime / 2));
        engine::Handle<PfxMgr> owner(pfx);
        flight->OnComplete([owner, info] {
            if (PfxMgr* m = owner.GetLive()) m->RecyclePfx(info);
        });
        flight->SetTarget(node);
    }
    engine::WaitSeconds arrive(FlyTime);
    co_await arrive;
    Messager::Dispatch<int>(MessageCmd::OnExtraArrive, result.extraCount);
}

// ---- props ----

std::optional<UsePropsResultArg> JourneyPlayPage::UseWordProp(PropsType type) {
    JourneyDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd) return std::nullopt;
    std::vector<JourneyWordData*> free;
    if (data->GridData.GetNoHintNoFindWordData(free).empty()) {
        if (PfxMgr* pfx = Effects()) pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Hint_Unable_Toast"));
        return std::nullopt;
    }
    UsePropsResultArg result = PropsHandler::TryBasicUseProp(type, *data);
    if (result.ResultType != UsePropResultType::Success) return std::nullopt;
    return result;
}

void JourneyPlayPage::AfterRelayout(std::function<void()> then) {
    engine::SequencePtr sequence = IsInitials() ? UpdateBoxView() : nullptr;
    if (!sequence) {
        then();
        return;
    }
    if (UIMgr* ui = UIMgr::Inst) {
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, sequence->Duration());
    }
    sequence->AppendCallback(std::move(then));
}

void JourneyPlayPage::OnClickHintBtn() {
    auto result = UseWordProp(PropsType::Hint);
    if (!result) return;
    Play(AudioIndex::PropsHint);
    JourneyWordData* word = nullptr;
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

void JourneyPlayPage::UpdateHintState(JourneyWordData* word) {
    if (JourneyPlayWordView* view = WordViewOf(word)) view->UpdateHint(true, 0);
    if (_panelView) _waitTime = std::max(_waitTime, _panelView->DoFireworkWordAnim(word, false));
}

void JourneyPlayPage::OnClickFireworkBtn() {
    auto result = UseWordProp(PropsType::Firework);
    if (!result) return;
    std::vector<std::string> words = result->ResultWordData.value_or(std::vector<std::string>{});
    engine::Handle<JourneyPlayPage> self(this);
    AfterRelayout([self, words = std::move(words)]() mutable {
        if (JourneyPlayPage* page = self.GetLive()) page->UpdateFireworkState(std::move(words));
    });
}

void JourneyPlayPage::UpdateFireworkState(std::vector<std::string> words) {
    Play(AudioIndex::PropsHint);
    JourneyDataMgr* data = _playDataMgr;
    const auto present = [&](const std::string& w) { return data && data->GridData.GetWordDataDic().Find(w); };
    if (words.empty() || std::none_of(words.begin(), words.end(), present)) {
        D::Error("[GameCrossPage] OnClickHintBtn Success But Data Is NULL ");
        return;
    }
    const engine::Vec3 start = _ui && _ui->FireworkStartGo ? _ui->FireworkStartGo->Position() : engine::Vec3{};
    const engine::Vec3 end = _ui && _ui->FireworkEndGo ? _ui->FireworkEndGo->Position() : engine::Vec3{};
    if (PfxMgr* pfx = Effects()) {
        pfx->Show(PfxType::Firework, start, end);
        pfx->Show(PfxType::FireworkExplosion, end, PfxArg{});
    }
    Play(AudioIndex::PropsFireworkLaunch);
    Vibrate(AmplitudeType::Medium);
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr)
        GameMgr::Inst->VibrateMgr->DelayVibration(this, AmplitudeType::Medium, 0.7f);
    engine::Tweens::KillAndReset(_fireworkSequence);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->AppendInterval(0.91f);
    sequence->AppendCallback([] {
        Vibrate(AmplitudeType::Medium);
        Play(AudioIndex::PropsFireworkExplode);
    });
    engine::Handle<JourneyPlayPage> self(this);
    for (const std::string& text : words) {
        JourneyWordData* word = data->GridData.GetWordDataDic().Find(text);
        if (!word || word->LetterIdList.empty() || !GetLetterView(word->LetterIdList.front()) || !WordViewOf(word))
            continue;
        sequence->AppendCallback([self, word] {
            JourneyPlayPage* page = self.GetLive();
            if (!page) return;
            if (JourneyPlayWordView* view = page->WordViewOf(word)) view->UpdateHint(true, 0.15f);
            if (page->_panelView) page->_panelView->DoFireworkWordAnim(word, true);
        });
        sequence->AppendInterval(0.13f);
    }
    sequence->SetTarget(this);
    _fireworkSequence = sequence;
    _waitTime = std::max(_waitTime, static_cast<float>(words.size()) * 0.13f + 0.91f + 0.2f);
}

void JourneyPlayPage::OnClickShuffleBtn() {
    JourneyDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd || !_panelView) return;
    if (!_panelView->DoShuffleAnim(!data->RestoreData().IsShuffle)) return;
    PropsHandler::TryBasicUseProp(PropsType::Shuffle, *data);
    JourneyHandler::DoShuffle();
}

// ---- show and hide ----

void JourneyPlayPage::PlayInAnimation(Callback callback) {
    if (!_ui) {
        callback();
        return;
    }
    if (_gameUI && _gameUI->ContentCanvasGroup) _gameUI->ContentCanvasGroup->alpha = 1;
    for (engine::CanvasGroup* group :
         {_ui->TopCanvasGroup, _ui->GridParentCanvasGroup, _ui->BottomCanvasGroup, _ui->PanelCanvasGroup})
        if (group) group->alpha = 0;
    engine::Node* panel = _ui->PanelGo;
    engine::Node* grid = _ui->GridParentGo;
    if (panel) panel->SetLocalScale({0.8f, 0.8f, 1});
    if (grid) grid->SetLocalScale({0.5f, 0.5f, 1});
    engine::Tweens::KillAndReset(_inSequence);
    auto s = engine::Tweens::MakeSequence();
    constexpr float f = 1.0f / 30;
    if (_ui->TopCanvasGroup) s->Insert(5 * f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 1, 2 * f));
    if (_ui->GridParentCanvasGroup) s->Insert(5 * f, engine::UiTweens::Fade(_ui->GridParentCanvasGroup, 1, 8 * f));
    if (grid) {
        auto grow = engine::Tweens::Scale(grid, engine::Vec3{1.05f, 1.05f, 1}, 8 * f);
        grow->SetEase(engine::Ease::OutCubic);
        s->Insert(5 * f, grow);
        s->Insert(13 * f, engine::Tweens::Scale(grid, engine::Vec3{1, 1, 1}, 4 * f));
    }
    if (_ui->PanelCanvasGroup) s->Insert(9 * f, engine::UiTweens::Fade(_ui->PanelCanvasGroup, 1, 8 * f));
    if (panel) {
        auto grow = engine::Tweens::Scale(panel, engine::Vec3{1.05f, 1.05f, 1}, 8 * f);
        grow->SetEase(engine::Ease::OutCubic);
        s->Insert(9 * f, grow);
        s->Insert(17 * f, engine::Tweens::Scale(panel, engine::Vec3{1, 1, 1}, 4 * f));
    }
    if (_ui->BottomCanvasGroup) s->Insert(17 * f, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 1, 6 * f));
    engine::Handle<JourneyPlayPage> self(this);
    s->AppendCallback([self] {
        if (JourneyPlayPage* page = self.GetLive()) {
            page->CheckChatItemPosition();
            page->PreparePuppy();
        }
    });
    s->OnComplete(std::move(callback));
    _inSequence = s;
}

void JourneyPlayPage::PlayOutAnimation(Callback callback) {
    Play(AudioIndex::PopOut);
    Messager::Dispatch<>(MessageCmd::TopHide);
    if (!_ui) {
        callback();
        return;
    }
    engine::Tweens::KillAndReset(_inSequence);
    engine::Tweens::KillAndReset(_outSequence);
    auto s = engine::Tweens::MakeSequence();
    for (engine::Node* node : {_ui->GridParentGo, _ui->PanelGo})
        if (node) {
            auto shrink = engine::Tweens::Scale(node, engine::Vec3{0.5f, 0.5f, 1}, 0.2f);
            shrink->SetEase(engine::Ease::Linear);
            s->Insert(0, shrink);
        }
    for (engine::CanvasGroup* group : {_ui->GridParentCanvasGroup, _ui->PanelCanvasGroup})
        if (group) {
            auto fade = engine::UiTweens::Fade(group, 0, 0.2f);
            fade->SetEase(engine::Ease::Linear);
            s->Insert(0, fade);
        }
    if (_ui->BottomCanvasGroup) s->Insert(2.0f / 30, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 0, 4.0f / 30));
    if (_ui->TopCanvasGroup) s->Insert(0.2f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 0, 2.0f / 30));
    s->OnComplete(std::move(callback));
    _outSequence = s;
}

void JourneyPlayPage::InAnimComplete() {
    GamePage::InAnimComplete();
    // The guide points at the board of a running level; without the journey's data there is none.
    if (_playDataMgr) GuideHandler::TryShowJourneyPlayGuide();
}

void JourneyPlayPage::OnReveal() {
    GamePage::OnReveal();
    if (_bannerAdapter) _bannerAdapter->Refresh();
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, 0, PitchLevel::Level5, 1, 0);
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

// ---- every frame ----

void JourneyPlayPage::OnUpdate() {
    GamePage::OnUpdate();
    engine::Player* player = GetPlayer();
    const float dt = player ? player->GetTime().deltaTime : 0;
    _waitTime -= dt;
    if (_waitTime <= 0 && _needGameEnd) {
        _needGameEnd = false;
        Play(AudioIndex::GameClear);
        StartRoutine(IEDelayGameEnd());
    }
    if (_playDataMgr && (!GameMgr::Inst || !GameMgr::Inst->IsLogicPause)) JourneyHandler::UpdateGameTime(dt);
    UpdateLongWait();
    // The ad's close report may never come: a touch held well after the ad began returns to the map.
    CommonDataMgr* common = Common();
    if (_playDataMgr && _playDataMgr->IsGameEnd && common && common->LevelEndShowInterstitialTime > 0 && player) {
        const double elapsed = engine::Clock::RealSeconds() - common->LevelEndShowInterstitialTime;
        if (elapsed > 3 && player->Input().AnyHeld()) {
            D::Error("[JourneyPlayPage] 插屏回调关闭前显示了结果页 time:{0}", elapsed);
            JourneyHandler::HideJourneyPlayToFinish();
        }
    }
}

void JourneyPlayPage::ShowLongWaitPuppy() {
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeLongWait,
                                  IsInitials() ? DurodFeedback::SourceEnum::SourceJourneyInitials
                                               : DurodFeedback::SourceEnum::SourceJourneyCrumbs);
    if (_puppyController) _puppyController->ShowPuppyLongWait();
}

void JourneyPlayPage::PreparePuppy() {
    auto* puppy = DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
    if (!puppy || !_playDataMgr) return;
    const int today = puppy->TodayLevelCount();
    if (today > 0 && today % 3 == 0 && puppy->TodayBarkedLevelCount() < today) {
        AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeGameRewardWords,
                                      IsInitials() ? DurodFeedback::SourceEnum::SourceJourneyInitials
                                                   : DurodFeedback::SourceEnum::SourceJourneyCrumbs);
        _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
        puppy->SetTodayBarkedLevelCount(today);
        if (_puppyController) _puppyController->ShowPuppyLevelStart(today);
    }
}

void JourneyPlayPage::OnClickPuppy() {
    // A busy puppy (barking, laughing) does not answer.
    if (!_puppyController || !_puppyController->IsIdle()) return;
    _puppyController->ShowPuppyTouch();
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeClick,
                                  IsInitials() ? DurodFeedback::SourceEnum::SourceJourneyInitials
                                               : DurodFeedback::SourceEnum::SourceJourneyCrumbs);
}

void JourneyPlayPage::CheckChatItemPosition() {
    if (_ui) KeepBubbleInside(_ui->FitTrans, _ui->ChatBarItemTrans);
}

void JourneyPlayPage::ShowBoxAnim(engine::SequencePtr sequence) {
    if (!sequence || !_playDataMgr) return;
    // Only while the level still has chrysalises to collect.
    if (!JourneyHandler::Context().Butterfly->CanShowBoxChrysalis(_playDataMgr->LevelChrysalisCount())) return;
    sequence->AppendCallback([] { Messager::Dispatch<>(MessageCmd::OnShowBoxItem); });
    sequence->AppendInterval(0.5f);
}

void JourneyPlayPage::OnApplicationPause(bool paused) {
    if (!IsOpening) return;
    const engine::DateTime now = CommonHandler::GetNowTime();
    if (!paused && (now - _lastBackGroundTime).TotalSeconds() >= BackGroundTimeInterval * 60.0)
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameBackground,
                                     IsInitials() ? GameBtnClick::SourceEnum::SourceJourneyInitials
                                                  : GameBtnClick::SourceEnum::SourceJourneyCrumbs);
    _lastBackGroundTime = now;
}

// ---- the level's end, back and close ----

void JourneyPlayPage::EndGameMode() {
    if (_playDataMgr && _playDataMgr->IsGameEnd) {
        Messager::Dispatch<bool>(MessageCmd::TopClick, false);
        _needGameEnd = true;
    } else {
        GameEnd();
    }
    if (_panelView) _panelView->_isPlaying = false;
}

void JourneyPlayPage::GameEnd() {
    JourneyHandler::DoEndModeUIDealWith();
}

engine::Routine JourneyPlayPage::IEDelayGameEnd() {
    engine::WaitSeconds second(1.0f);
    co_await second;
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    GameEnd();
}

bool JourneyPlayPage::OnBack() {
    if (!CanEnterStack || IsPlaying || !IsOpening || _needGameEnd || _waitTime > 0) return false;
    if (UIMgr* ui = UIMgr::Inst) {
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, 0.2f);
    }
    engine::Tweens::KillAndReset(_backSequence);
    auto s = engine::Tweens::MakeSequence();
    s->InsertCallback(4.0f / 30, [] { Messager::Dispatch<>(MessageCmd::TopHide); });
    s->InsertCallback(0.2f, [] { JourneyHandler::EndGameMode(false); });
    s->SetTarget(this);
    _backSequence = s;
    return true;
}

void JourneyPlayPage::CloseUI() {
    if (_sideView) _sideView->Close();
    if (AdMgr::Inst) AdMgr::Inst->HideBanner();
    GamePage::CloseUI();
}

}  // namespace game
