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

ENGINE_REGISTER_COMPONENT(MainPlayPage);

using Platform::Analyze::DurodFeedback;
using Platform::Analyze::GameBtnClick;

namespace {
constexpr float kMaxLetterSize = 84;
constexpr int kBoxItemCapacity = 10;
constexpr float kMeasureFontSize = 100;
// A tile's letter draws at about this share of its font box once fitted (the box is the line's height).
constexpr float kTileLetterShare = 0.9f;
constexpr float kLetterStagger = 0.035f;
// How much of a found letter shows while it passes over the other tiles of its column.
constexpr float kUnderGlassAlpha = 0.22f;
// The clear band between the puppy's feet and the answer area's lower edge.
constexpr float kPuppyFreeBand = 100;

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

engine::Node* NodeOf(engine::RectTransform* rect) {
    return rect ? rect->GetNode() : nullptr;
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
}  // namespace

// ---- creation and opening ----

void MainPlayPage::Init() {
    PlayPage::Init();
    ClickBlankClose = false;
    _ui = dynamic_cast<MainPlayUI*>(BaseUI);
    _playDataMgr = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    _boxAsset = GameViewFactory::CreateWordView();
    _letterAsset = GameViewFactory::CreateLetterView();
    engine::Node* answerArea = _ui ? NodeOf(_ui->WordGroupTrans) : nullptr;
    // A hidden word line measures the letters of the answer area's font.
    if (answerArea && _boxAsset) {
        if (engine::Node* probe = _boxAsset->Instantiate(answerArea)) {
            probe->SetName("Measure");
            probe->SetActive(false);
            if (auto* view = probe->GetComponent<MainPlayWordView>()) _tmpText = view->wordText;
            if (_tmpText) {
                _tmpText->fontSize = kMeasureFontSize;
                _tmpText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
                _tmpText->resizeTextForBestFit = false;
            }
        }
    }
    if (answerArea)
        _boxItemCache =
            std::make_unique<ItemCache<BoxItem>>(GameViewFactory::CreateBoxItem(), answerArea, kBoxItemCapacity);
    _panelView = _ui && _ui->PanelGo ? _ui->PanelGo->GetComponent<PanelView>() : nullptr;
    // The panel hands each drag to this page, which has the rules judge it, reacts, and hands the result back
    // for the panel to draw.
    if (_panelView)
        _panelView->Init(&_letterViews, &_letterViewsId, _playDataMgr, [this](const SelectInfo& info) {
            SelectResult result = MainPlayHandler::Judge(info);
            DoDealAnswerFinish(result);
            return result;
        });
    _sideView = _ui && _ui->BottomGo ? _ui->BottomGo->GetComponent<SideView>() : nullptr;
    if (_sideView)
        _sideView->Init(false, {[] {
                                    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::ExtraInfo);
                                },
                                [] {
                                    if (DataMgr::Inst) DataMgr::Inst->Context().Dictionary->OpenDictionary("", false);
                                }});
    if (_ui && _ui->FitGo) {
        // The board area keeps clear of the banner and of the screen's notch.
        _bannerAdapter = _ui->FitGo->GetOrAddComponent<BannerAdapter>();
        _bannerAdapter->Init();
        _notchScreenAdapter = _ui->FitGo->GetOrAddComponent<NotchScreenAdapter>();
        _notchScreenAdapter->customStart = true;
    }
    if (_ui) InitPuppy(_ui->PuppyGo, _ui->ChatBarItemGo);
}

void MainPlayPage::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    if (_panelView) _panelView->SetVisible(isVisible);
    for (auto& [word, view] : _wordViewsDic)
        if (view && view->GetNode()->ActiveSelf() != isVisible) view->GetNode()->SetActive(isVisible);
}

void MainPlayPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (!_playDataMgr && DataMgr::Inst) _playDataMgr = DataMgr::Inst->MainPlayDataMgr.get();
    auto* mainArg = dynamic_cast<MainPlayArg*>(arg.get());
    _fromHome = mainArg && mainArg->IsFromHome;
    MainPlayDataMgr* data = _playDataMgr;
    const int level = data ? data->StageData.LevelIndex() : 1;
    // From level 20 on each opening counts as meeting the bonus-word experiment.
    if (AbTestMgr::Inst) AbTestMgr::Inst->StainBonus(level);
    if (_ui) {
        const bool firstLevel = level == 1;
        // Level 1's guide brings a puppy of its own.
        if (_puppyController) {
            if (firstLevel)
                _puppyController->HidePuppy();
            else
                _puppyController->ShowPuppy();
        }
        engine::RectTransform* place = firstLevel ? _ui->WordGroupNoPuppyTrans : _ui->WordGroupNormalTrans;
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
    CommonHandler::DoSetCurrentScr(GameScr::Play);
    _needGameEnd = false;
    _waitTime = 0;
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    Play(AudioIndex::GameStart);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr) {
        const bool late = _fromHome || (data && data->StageData.VerseLevel == 1);
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, late ? 1.0f : 0.0f, PitchLevel::Level5, 1, 0);
    }
    if (_ui && _ui->LevelInfoText) _ui->LevelInfoText->Lang("Common_Btn_Level", std::to_string(level));
    _lastBackGroundTime = CommonHandler::GetNowTime();
    if (_ui && _ui->GridParentGo) _ui->GridParentGo->SetLocalScale({1, 1, 1});
    _longWait = 0;
    StartGameMode();
    if (_panelView) _panelView->Prepare();
    if (_sideView) _sideView->Prepare();
}

void MainPlayPage::AddEvent() {
    GamePage::AddEvent();
    if (_panelView) _panelView->AddEvent();
    if (_sideView) _sideView->AddEvent();
    if (_bannerAdapter) _bannerAdapter->AddEvent();
    if (_subscribed) return;
    Messager::Add(MessageCmd::EndMainPlayGameMode, Action<>(this, &MainPlayPage::EndGameMode));
    Messager::Add(MessageCmd::ClickHint, Action<>(this, &MainPlayPage::OnClickHintBtn));
    Messager::Add(MessageCmd::ClickShuffle, Action<>(this, &MainPlayPage::OnClickShuffleBtn));
    Messager::Add(MessageCmd::ClickFirework, Action<>(this, &MainPlayPage::OnClickFireworkBtn));
    Messager::Add(MessageCmd::AddWaitTime, Action<float>(this, &MainPlayPage::AddWaitTime));
    Messager::Add(MessageCmd::CloseMainPlay, Action<>(this, &MainPlayPage::OnCloseMainPlay));
    Messager::Add(MessageCmd::PlayPageInputActive, Action<bool>(this, &MainPlayPage::OnPlayPageInputActive));
    Messager::Add(MessageCmd::BeginBoxGuideAnim, Action<engine::SequencePtr>(this, &MainPlayPage::ShowBoxAnim));
    Messager::Add(MessageCmd::OnPaperPlaneActivityPageClose, Action<>(this, &MainPlayPage::GameEnd));
    _subscribed = true;
}

void MainPlayPage::RemoveEvent() {
    if (_subscribed) {
        Messager::Remove(MessageCmd::EndMainPlayGameMode, Action<>(this, &MainPlayPage::EndGameMode));
        Messager::Remove(MessageCmd::ClickHint, Action<>(this, &MainPlayPage::OnClickHintBtn));
        Messager::Remove(MessageCmd::ClickShuffle, Action<>(this, &MainPlayPage::OnClickShuffleBtn));
        Messager::Remove(MessageCmd::ClickFirework, Action<>(this, &MainPlayPage::OnClickFireworkBtn));
        Messager::Remove(MessageCmd::AddWaitTime, Action<float>(this, &MainPlayPage::AddWaitTime));
        Messager::Remove(MessageCmd::CloseMainPlay, Action<>(this, &MainPlayPage::OnCloseMainPlay));
        Messager::Remove(MessageCmd::PlayPageInputActive, Action<bool>(this, &MainPlayPage::OnPlayPageInputActive));
        Messager::Remove(MessageCmd::BeginBoxGuideAnim, Action<engine::SequencePtr>(this, &MainPlayPage::ShowBoxAnim));
        Messager::Remove(MessageCmd::OnPaperPlaneActivityPageClose, Action<>(this, &MainPlayPage::GameEnd));
        _subscribed = false;
    }
    if (_bannerAdapter) _bannerAdapter->RemoveEvent();
    if (_sideView) _sideView->RemoveEvent();
    if (_panelView) _panelView->RemoveEvent();
    GamePage::RemoveEvent();
}

// ---- building the level ----

void MainPlayPage::StartGameMode() {
    MainPlayDataMgr* data = _playDataMgr;
    if (!data) return;
    if (data->NeedRefreshView) {
        StarGame(data->IsRestore);
        MainPlayHandler::DoUpdateNeedRefreshView(false);
    } else if (data->NeedRefreshActivityView) {
        StarGame(true);
        MainPlayHandler::DoUpdateNeedRefreshActivityView(false);
    }
    if (!_panelView) return;
    _panelView->_isPlaying = true;
    if (!_letterViews.empty()) _panelView->SetLineWidth(_letterViews.front()->LineSize());
}

void MainPlayPage::StarGame(bool restore) {
    CleanUp();
    if (restore)
        RestoreGame();
    else
        NewGame();
    if (_panelView) _panelView->_isPlaying = true;
}

void MainPlayPage::CleanUp() {
    for (auto& [word, view] : _wordViewsDic) {
        if (!view) continue;
        view->CleanUp();
        view->GetNode()->SetActive(false);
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
    _baseDataWordViewsDic.clear();
    _letterViews.clear();
    _letterViewsId.clear();
}

// The board first: the answer area's letters are sized against the board's.
void MainPlayPage::NewGame() {
    UpdateLayoutSize();
    GenerateLetter();
    GenerateBox();
    if (_panelView && _playDataMgr) _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

void MainPlayPage::RestoreGame() {
    UpdateLayoutSize();
    GenerateLetter();
    GenerateBox();
    RestoreView();
}

void MainPlayPage::RestoreView() {
    if (!_panelView || !_playDataMgr) return;
    for (LetterView* tile : _letterViews) _panelView->SetLineWidth(tile->LineSize());
    for (auto& [word, view] : _wordViewsDic) view->UpdateState(false);
    for (WordData* word : _playDataMgr->GridData.GetWordDataDic()) _panelView->ForceUpdateWord(word);
    _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

void MainPlayPage::UpdateLayoutSize() {
    if (!_ui || !_playDataMgr || !_playDataMgr->RestoreData().Config) return;
    const auto& config = *_playDataMgr->RestoreData().Config;
    if (config.row <= 0 || config.col <= 0) return;
    LendAnswerHeightToBoard(config);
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
    // The board's rectangles are read next: lay them out now.
    if (engine::Player* player = GetPlayer()) engine::UISystem::Of(*player).RunLayout();
}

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

void MainPlayPage::GenerateLetter() {
    if (!_ui || !_panelView || !_playDataMgr || !_ui->PanelTrans) return;
    const auto& config = _playDataMgr->RestoreData().Config;
    if (!config || config->row <= 0 || config->col <= 0) return;
    const int rows = config->row, cols = config->col;
    const auto& letters = _playDataMgr->PanelData.Letters;
    if (letters.size() != static_cast<size_t>(rows * cols)) return;
    const float w = Width(_ui->PanelTrans) - 10, h = Height(_ui->PanelTrans) - 10;
    const float size = BoardTileSize();
    const float x0 = size / 2 - w / 2 + (w - size * static_cast<float>(cols)) / 2;
    const float y0 = h / 2 - size / 2 - (h - size * static_cast<float>(rows)) / 2;
    engine::Node* parent = _panelView->letterParentGr ? _panelView->letterParentGr->GetNode() : _ui->PanelGo;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            LetterData* letter = letters[static_cast<size_t>(r * cols + c)];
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
            tile->SetInfo(size, {x0 + size * static_cast<float>(c), y0 - size * static_cast<float>(r)}, letter);
            _letterViews.push_back(tile);
            _letterViewsId[letter->Id] = tile;
        }
    _panelView->LayoutCells(size, cols, rows, {0, 0});
}

float MainPlayPage::BoardTileSize() const {
    if (!_ui || !_ui->PanelTrans || !_playDataMgr || !_playDataMgr->RestoreData().Config) return 0;
    const auto& config = *_playDataMgr->RestoreData().Config;
    if (config.row <= 0 || config.col <= 0) return 0;
    const float w = Width(_ui->PanelTrans) - 10, h = Height(_ui->PanelTrans) - 10;
    return std::min(w / static_cast<float>(config.col), h / static_cast<float>(config.row));
}

// ---- the answer-area layout ----

void MainPlayPage::SortAnswers(std::vector<std::string>& words) {
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return engine::utf16::FromUtf8(a).size() > engine::utf16::FromUtf8(b).size();
    });
}

float MainPlayPage::GetCharRate(char16_t c) {
    if (auto it = _widthRate.find(c); it != _widthRate.end()) return it->second;
    if (!_tmpText || _tmpText->fontSize <= 0) return 0;
    const float rate = _tmpText->GetPreferredValues(LetterText(c)).x / _tmpText->fontSize;
    _widthRate[c] = rate;
    return rate;
}

float MainPlayPage::GetHighRate() {
    if (!_tmpText || _tmpText->fontSize <= 0) return 1;
    return _tmpText->GetPreferredValues("TEST").y / _tmpText->fontSize;
}

float MainPlayPage::GetWordRate(const std::string& word) {
    const WordData* data = _playDataMgr ? _playDataMgr->GridData.GetWordDataDic().Find(word) : nullptr;
    if (!data) return 0;
    float rate = 0;
    const auto measure = [this](char16_t c) { return GetCharRate(c); };
    for (const BaseData* box : data->BoxList)
        if (box) rate += box->GetItemRate(measure);
    return rate;
}

float MainPlayPage::CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween) {
    float width = 0;
    for (const auto& word : row) width += GetWordRate(word) * letterSize;
    return width + (static_cast<float>(row.size()) - 1) * spaceBetween;
}

bool MainPlayPage::TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                                 float letterSize, float spaceFactorCol, float containerWidth) {
    for (const auto& word : words) {
        const float characters = static_cast<float>(engine::utf16::FromUtf8(word).size());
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

bool MainPlayPage::AllWordsPlaced(const std::vector<std::vector<std::string>>& rows,
                                  const std::vector<std::string>& words) {
    size_t placed = 0;
    for (const auto& row : rows) placed += row.size();
    return placed == words.size();
}

std::optional<std::vector<std::vector<std::string>>> MainPlayPage::CreateRows(const std::vector<std::string>& words,
                                                                              float letterSize, float spaceFactorCol,
                                                                              int maxRows, float containerWidth) {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(std::max(maxRows, 0)));
    if (!TryPlaceWords(rows, words, letterSize, spaceFactorCol, containerWidth)) return std::nullopt;
    return rows;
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
    engine::Node* area = _ui->WordGroupGo;
    engine::Node* iconParking = _ui->GridParentGo;
    for (const auto& row : layout.rows) {
        float x = -CalculateRowWidth(row, s, gap) / 2;
        for (const auto& word : row) {
            const float r = GetWordRate(word);
            WordData* data = _playDataMgr->GridData.GetWordDataDic().Find(word);
            if (!data) continue;
            MainPlayWordView* view = nullptr;
            if (!_wordCacheViews.empty()) {
                view = _wordCacheViews.back();
                _wordCacheViews.pop_back();
            } else if (_boxAsset && area) {
                engine::Node* node = _boxAsset->Instantiate(area);
                view = node ? node->GetComponent<MainPlayWordView>() : nullptr;
            }
            if (!view) continue;
            view->GetNode()->SetName("Word_" + word);
            view->GetNode()->SetActive(true);
            const float cx = x + r * s / 2;
            view->Init(
                {cx, y}, {r * s, hr * s}, data, _boxItemCache.get(), iconParking,
                [this](char16_t c) { return GetCharRate(c); }, s);
            for (const BaseData* box : data->BoxList) _baseDataWordViewsDic[box] = view;
            _wordViewsDic[data] = view;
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

MainPlayWordView* MainPlayPage::WordViewOf(const WordData* word) const {
    auto it = _wordViewsDic.find(word);
    return it == _wordViewsDic.end() ? nullptr : it->second;
}

LetterView* MainPlayPage::GetLetterView(int letterId) const {
    auto it = _letterViewsId.find(letterId);
    return it == _letterViewsId.end() ? nullptr : it->second;
}

// ---- judged drags ----

void MainPlayPage::CheckCompletePuppy(const SelectResult& result) {
    if (!MainPlayHandler::IsAnswerOrExtra(result) || !_playDataMgr) return;
    if (_playDataMgr->ComboCountSinceLastPuppyFeedback < 3) return;
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeGameRewardWords, DurodFeedback::SourceEnum::SourceMgScr);
    const size_t letters = engine::utf16::FromUtf8(result.Word).size();
    if (letters < 6 && _playDataMgr->ComboIndex() < 4) return;
    _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
    if (_puppyController) _puppyController->ShowPuppyWordComplete();
}

void MainPlayPage::DoDealAnswerFinish(const SelectResult& result) {
    CheckCompletePuppy(result);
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
            StartRoutine(DealSelectAnswer(result.WordData));
            break;
        case SelectBoxResultType::Extra:
            Play(AudioIndex::GameExtra);
            StartRoutine(DealSelectExtra(result));
            break;
        case SelectBoxResultType::None:
            break;
    }
}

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

engine::Routine MainPlayPage::DealSelectExtra(SelectResult result) {
    engine::NextFrame next;
    co_await next;
    PfxMgr* pfx = Effects();
    engine::Node* jar = UIMgr::Inst ? UIMgr::Inst->QueryTransform(std::string(PlayDefine::ExtraTransform)) : nullptr;
    const std::u16string letters = engine::utf16::FromUtf8(result.Word);
    for (size_t i = 0; i < letters.size() && i < result.letterViews.size() && pfx && jar; ++i) {
        LetterView* tile = result.letterViews[i];
        if (!tile || !tile->LetterData()) continue;
        PfxInfo info(PfxType::SelectAnswerFly);
        info.arg1 = LetterText(tile->LetterData()->Letter);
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

std::optional<std::vector<std::string>> MainPlayPage::UseWordProp(PropsType type) {
    MainPlayDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd) return std::nullopt;
    if (data->GridData.GetNoHintNoFindWordData().empty()) {
        if (PfxMgr* pfx = Effects()) pfx->ShowToast(LocaleMgr::TranslateFromLocaleKey("Hint_Unable_Toast"));
        return std::nullopt;
    }
    UsePropsResultArg result = PropsHandler::TryBasicUseProp(type, *data);
    if (result.ResultType != UsePropResultType::Success) return std::nullopt;
    Play(AudioIndex::PropsHint);
    if (!result.ResultWordData || result.ResultWordData->empty()) {
        D::Error("[GameCrossPage] OnClickHintBtn Success But Data Is NULL ");
        return std::nullopt;
    }
    return std::move(result.ResultWordData);
}

void MainPlayPage::OnClickHintBtn() {
    const auto words = UseWordProp(PropsType::Hint);
    if (!words) return;
    WordData* word = _playDataMgr->GridData.GetWordDataDic().Find(words->front());
    if (MainPlayWordView* view = WordViewOf(word)) view->UpdateHint(true, 0);
    if (_panelView) _waitTime = std::max(_waitTime, _panelView->DoFireworkWordAnim(word, false));
}

void MainPlayPage::OnClickFireworkBtn() {
    const auto words = UseWordProp(PropsType::Firework);
    if (!words) return;
    MainPlayDataMgr* data = _playDataMgr;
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
    engine::Handle<MainPlayPage> self(this);
    for (const std::string& text : *words) {
        WordData* word = data->GridData.GetWordDataDic().Find(text);
        if (!word || word->LetterIdList.empty() || !GetLetterView(word->LetterIdList.front()) || !WordViewOf(word))
            continue;
        sequence->AppendCallback([self, word] {
            MainPlayPage* page = self.GetLive();
            if (!page) return;
            if (MainPlayWordView* view = page->WordViewOf(word)) view->UpdateHint(true, 0.15f);
            if (page->_panelView) page->_panelView->DoFireworkWordAnim(word, true);
        });
        sequence->AppendInterval(0.13f);
    }
    sequence->SetTarget(this);
    _fireworkSequence = sequence;
    const auto n = static_cast<float>(words->size());
    _waitTime = std::max(_waitTime, n * 0.13f + 0.91f + 0.2f);
}

void MainPlayPage::OnClickShuffleBtn() {
    MainPlayDataMgr* data = _playDataMgr;
    if (!data || data->IsGameEnd || !_panelView) return;
    if (!_panelView->DoShuffleAnim(!data->RestoreData().IsShuffle)) return;
    PropsHandler::TryBasicUseProp(PropsType::Shuffle, *data);
    MainPlayHandler::DoShuffle();
}

void MainPlayPage::AddWaitTime(float time) {
    _waitTime = std::max(_waitTime, time);
}

void MainPlayPage::ChangeDic(bool show) {
    if (show) Messager::Dispatch<>(MessageCmd::DicEnter);
}

// ---- show and hide ----

void MainPlayPage::PlayInAnimation(Callback callback) {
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
    if (_ui->TopCanvasGroup) s->Insert(0.1667f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 1, 0.0667f));
    if (_ui->GridParentCanvasGroup) s->Insert(0.1667f, engine::UiTweens::Fade(_ui->GridParentCanvasGroup, 1, 0.2667f));
    if (grid) {
        auto grow = engine::Tweens::Scale(grid, engine::Vec3{1.05f, 1.05f, 1}, 0.2667f);
        grow->SetEase(engine::Ease::OutCubic);
        s->Insert(0.1667f, grow);
        s->Insert(0.4333f, engine::Tweens::Scale(grid, engine::Vec3{1, 1, 1}, 0.1333f));
    }
    if (_ui->PanelCanvasGroup) s->Insert(0.3f, engine::UiTweens::Fade(_ui->PanelCanvasGroup, 1, 0.2667f));
    if (panel) {
        auto grow = engine::Tweens::Scale(panel, engine::Vec3{1.05f, 1.05f, 1}, 0.2667f);
        grow->SetEase(engine::Ease::OutCubic);
        s->Insert(0.3f, grow);
        s->Insert(0.5667f, engine::Tweens::Scale(panel, engine::Vec3{1, 1, 1}, 0.1333f));
    }
    if (_ui->BottomCanvasGroup) s->Insert(0.5667f, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 1, 0.2f));
    engine::Handle<MainPlayPage> self(this);
    s->OnComplete([self, callback = std::move(callback)] {
        if (MainPlayPage* page = self.GetLive()) {
            page->CheckChatItemPosition();
            page->PreparePuppy();
        }
        callback();
    });
    _inSequence = s;
}

void MainPlayPage::PlayOutAnimation(Callback callback) {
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
    if (_ui->BottomCanvasGroup) s->Insert(0.0667f, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 0, 0.1333f));
    if (_ui->TopCanvasGroup) s->Insert(0.2f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 0, 0.0667f));
    s->OnComplete(std::move(callback));
    _outSequence = s;
}

void MainPlayPage::InAnimComplete() {
    GamePage::InAnimComplete();
    GuideHandler::TryShowMainPlayGuide();
}

void MainPlayPage::OnReveal() {
    GamePage::OnReveal();
    if (_bannerAdapter) _bannerAdapter->Refresh();
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, 0, PitchLevel::Level5, 1, 0);
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

// ---- every frame ----

void MainPlayPage::OnUpdate() {
    GamePage::OnUpdate();
    engine::Player* player = GetPlayer();
    const float dt = player ? player->GetTime().deltaTime : 0;
    _waitTime -= dt;
    if (_waitTime <= 0 && _needGameEnd) {
        _needGameEnd = false;
        Play(AudioIndex::GameClear);
        StartRoutine(IEDelayGameEnd());
    }
    if (_playDataMgr && (!GameMgr::Inst || !GameMgr::Inst->IsLogicPause)) MainPlayHandler::UpdateGameTime(dt);
    UpdateLongWait();
    // The ad's close report may never come: a touch held well after the ad began opens the result page.
    CommonDataMgr* common = Common();
    if (_playDataMgr && _playDataMgr->IsGameEnd && common && common->LevelEndShowInterstitialTime > 0 && player) {
        const double elapsed = engine::Clock::RealSeconds() - common->LevelEndShowInterstitialTime;
        if (elapsed > 3 && player->Input().AnyHeld()) {
            D::Error("[MainPlayPage] 插屏回调关闭前显示了结果页 time:{0}", elapsed);
            MainPlayHandler::HideMainPlayToFinish();
        }
    }
}

void MainPlayPage::ShowLongWaitPuppy() {
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeLongWait, DurodFeedback::SourceEnum::SourceMgScr);
    if (_puppyController) _puppyController->ShowPuppyLongWait();
}

void MainPlayPage::PreparePuppy() {
    auto* puppy = DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
    if (!puppy || !_playDataMgr) return;
    const int today = puppy->TodayLevelCount();
    if (today > 0 && today % 3 == 0 && today > puppy->TodayBarkedLevelCount()) {
        AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeGameRewardWords,
                                      DurodFeedback::SourceEnum::SourceMgScr);
        _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
        puppy->SetTodayBarkedLevelCount(today);
        if (_puppyController) _puppyController->ShowPuppyLevelStart(today);
    } else if (_puppyController) {
        _puppyController->SetState(PuppyState::Idle2);
    }
}

void MainPlayPage::OnClickPuppy() {
    // A busy puppy (barking, laughing) does not answer.
    if (!_puppyController || !_puppyController->IsIdle()) return;
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeClick, DurodFeedback::SourceEnum::SourceMgScr);
    _puppyController->ShowPuppyTouch();
}

void MainPlayPage::CheckChatItemPosition() {
    if (_ui) KeepBubbleInside(_ui->FitTrans, _ui->ChatBarItemTrans);
}

void MainPlayPage::ShowBoxAnim(engine::SequencePtr sequence) {
    if (!sequence || !_playDataMgr) return;
    // Two chrysalis boxes a level at most.
    if (2 - _playDataMgr->LevelChrysalisCount() <= 0) return;
    sequence->AppendCallback([] { Messager::Dispatch<>(MessageCmd::OnShowBoxItem); });
    sequence->AppendInterval(0.5f);
}

void MainPlayPage::OnApplicationPause(bool paused) {
    if (!IsOpening) return;
    const engine::DateTime now = CommonHandler::GetNowTime();
    if (!paused && (now - _lastBackGroundTime).TotalSeconds() >= BackGroundTimeInterval * 60.0)
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameBackground,
                                     GameBtnClick::SourceEnum::SourceMgScr);
    _lastBackGroundTime = now;
}

// ---- the level's end, back and close ----

void MainPlayPage::EndGameMode() {
    if (_playDataMgr && _playDataMgr->IsGameEnd) {
        Messager::Dispatch<bool>(MessageCmd::TopClick, false);
        _needGameEnd = true;
    } else {
        GameEnd();
    }
    if (_panelView) _panelView->_isPlaying = false;
}

void MainPlayPage::GameEnd() {
    MainPlayHandler::DoEndModeUIDealWith();
}

engine::Routine MainPlayPage::IEDelayGameEnd() {
    engine::WaitSeconds second(1.0f);
    co_await second;
    GameEnd();
}

bool MainPlayPage::OnBack() {
    if (!CanEnterStack || IsPlaying || !IsOpening || _needGameEnd || _waitTime > 0) return false;
    if (_playDataMgr && _playDataMgr->IsNewBieState()) return false;
    if (UIMgr* ui = UIMgr::Inst) {
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, 0.2f);
    }
    engine::Tweens::KillAndReset(_backSequence);
    auto s = engine::Tweens::MakeSequence();
    s->InsertCallback(0.1333f, [] { Messager::Dispatch<>(MessageCmd::TopHide); });
    s->InsertCallback(0.2f, [] { MainPlayHandler::EndGameMode(&UIType::Home); });
    s->SetTarget(this);
    _backSequence = s;
    return true;
}

void MainPlayPage::CloseUI() {
    if (_sideView) _sideView->Close();
    if (AdMgr::Inst) AdMgr::Inst->HideBanner();
    GamePage::CloseUI();
}

}  // namespace game
