/*
 * Runs one level of a word puzzle page: it lays out the board and the answer rows, reacts to
 * judged drags and props, animates the page in and out and ends the level. What differs between
 * modes comes in through the template argument and hooks such as PrepareMode, SubscribeMode and
 * CleanUpMode. Init sets up the lasting parts; Prepare then resets the page and calls
 * StartGameMode, which rebuilds the level through StarGame when the data manager asks for it.
 * Shown rows and tiles sit in lookup maps and go back to pools in CleanUp. The ending hangs on two
 * shared fields: _waitTime counts down running effects, _needGameEnd asks for the end, and
 * OnUpdate starts the closing routine once both allow it.
 */
#pragma once
// The shared play page's steps. Included by each mode's page source only, which instantiates PlayPage for
// its data manager once (`template class PlayPage<...>;`).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/PuppyDataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/CommonHandler.h"
#include "meta/props/PropsHandler.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/BannerAdapter.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/NotchScreenAdapter.h"
#include "play/model/LetterData.h"
#include "play/model/PlayDefine.h"
#include "play/views/LetterView.h"
#include "play/views/PlayPage.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace playpage {
constexpr int kBoxItemCapacity = 10;
// GetCharRate and GetHighRate divide by the measuring text's font size, so a letter 62 units wide
// at this size gives a rate of 0.62, which can be multiplied by another letter size.
constexpr float kMeasureFontSize = 100;
// Show and hide times are counted in thirtieths of a second.
constexpr float kThirtieth = 1.0f / 30;

// Null while there is no game manager, so callers test the result before they create effects.
inline PfxMgr* Effects() {
    return GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
}

inline void Vibrate(AmplitudeType amplitude) {
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(amplitude);
}

// A missing rectangle counts as zero, so the sums in UpdateLayoutSize simply leave out an absent
// part.
inline float Height(const engine::RectTransform* rect) {
    return rect ? rect->rect().height : 0;
}

inline float Width(const engine::RectTransform* rect) {
    return rect ? rect->rect().width : 0;
}

// Words are walked by UTF-16 unit while text components take UTF-8, so a single unit is converted
// here.
inline std::string LetterText(char16_t c) {
    return engine::utf16::ToUtf8(std::u16string(1, c));
}
}  // namespace playpage

// ---- creation and opening ----

template <class T>
void PlayPage<T>::Init() {
    GamePage::Init();
    PlayDefaultSound = false;
    TopInfo = ::game::TopInfo(LeftState::Back, RightState::Shop);
    ClickBlankClose = false;
    // Stays null when the base UI is of another type, which is why the steps below test _ui before
    // they use it.
    _ui = dynamic_cast<UI*>(BaseUI);
    // Prepare looks again if nothing is found here.
    _playDataMgr = FindPlayDataMgr();
    _boxAsset = Mode::RowTemplate();
    _letterAsset = GameViewFactory::CreateLetterView();
    engine::Node* answerArea = _ui ? _ui->WordGroupGo : nullptr;
    // A hidden row measures the letters of the answer area's font.
    if (answerArea && _boxAsset) {
        if (engine::Node* probe = _boxAsset->Instantiate(answerArea)) {
            probe->SetName("Measure");
            probe->SetActive(false);
            if (auto* view = probe->template GetComponent<WordViewT>()) _tmpText = view->wordText;
            if (_tmpText) {
                // The size has to stay fixed while measuring: wrapping, best fit or rich text tags
                // could make the preferred width differ from the letter's own width at this size.
                _tmpText->fontSize = playpage::kMeasureFontSize;
                _tmpText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
                _tmpText->resizeTextForBestFit = false;
                _tmpText->supportRichText = false;
            }
        }
    }
    // One cache serves the whole page: InitRow hands it to each row, and the boxes are created
    // under the answer area. Without an answer area the rows get a null cache.
    if (answerArea)
        _boxItemCache = std::make_unique<ItemCache<BoxItem>>(GameViewFactory::CreateBoxItem(), answerArea,
                                                             playpage::kBoxItemCapacity);
    _panelView = _ui && _ui->PanelGo ? _ui->PanelGo->template GetComponent<Panel>() : nullptr;
    if (_panelView) InitPanel();
    _sideView = _ui && _ui->BottomGo ? _ui->BottomGo->template GetComponent<SideView>() : nullptr;
    // The dictionary opens at the mode's last found word, under the level name the flow gave it.
    if (_sideView)
        _sideView->Init(false, {[] {
                                    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::ExtraInfo);
                                },
                                [] {
                                    if (DataMgr::Inst) DataMgr::Inst->Context().Dictionary->OpenDictionary("", false);
                                }});
    if (_ui && _ui->FitGo) {
        // The board area keeps clear of the banner and of the screen's notch.
        _bannerAdapter = _ui->FitGo->template GetOrAddComponent<BannerAdapter>();
        _bannerAdapter->Init();
        _notchScreenAdapter = _ui->FitGo->template GetOrAddComponent<NotchScreenAdapter>();
        // Prepare calls CustomStart itself, after it has prepared the banner adapter.
        _notchScreenAdapter->customStart = true;
    }
    if (_ui) InitPuppy(_ui->PuppyGo, _ui->ChatBarItemGo);
}

// Fits the title banner to its words, from its first width up to the row's width less a margin on
// both sides. With a first width of 300, ends of 60 and words 320 wide, the banner becomes 380 if
// the row has room; words 100 wide leave it at 300.
template <class T>
void PlayPage<T>::ShowLevelTitle(const std::string& title) {
    engine::Text* text = _ui ? _ui->LeveTitleText : nullptr;
    if (!text) return;
    text->SetText(title);
    engine::RectTransform* label = text->rectTransform();
    engine::Node* bannerNode = text->GetNode()->Parent();
    auto* banner = bannerNode ? bannerNode->template GetComponent<engine::RectTransform>() : nullptr;
    auto* row =
        banner && bannerNode->Parent() ? bannerNode->Parent()->template GetComponent<engine::RectTransform>() : nullptr;
    if (!label || !banner || !row) return;
    // The first width is kept because later calls find a banner this method has already resized.
    // Reading it anew would raise the minimum after a long title, and a short one could not shrink
    // the banner again.
    if (_titleBannerWidth <= 0) _titleBannerWidth = banner->sizeDelta().x;
    // The banner's ends (its ribbon tips) keep their room beside the words.
    const float ends = banner->rect().width - label->rect().width;
    // The outer max keeps the upper bound from falling below the lower one on a narrow row, as
    // std::clamp requires.
    const float widest = std::max(_titleBannerWidth, row->rect().width - 2 * TitleMargin);
    const float wanted = text->GetPreferredValues(title).x + ends;
    banner->SetSizeDelta({std::clamp(wanted, _titleBannerWidth, widest), banner->sizeDelta().y});
}

template <class T>
void PlayPage<T>::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    // Covers a call that comes while _ui is still null.
    if (!_ui) _ui = dynamic_cast<UI*>(BaseUI);
    if (_panelView) _panelView->SetVisible(isVisible);
    for (auto& [word, view] : _wordViewsDic)
        if (view && view->GetNode()->ActiveSelf() != isVisible) view->GetNode()->SetActive(isVisible);
}

// Puts the page into its starting state for a level. The mode's own preparation and the placing of
// the answer area come before StartGameMode, because that call may build the rows and tiles.
template <class T>
void PlayPage<T>::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (!_playDataMgr) _playDataMgr = FindPlayDataMgr();
    T* data = _playDataMgr;
    PrepareMode(arg);
    if (_ui) {
        // The whole placement is copied from the mode's placeholder, since an anchored position
        // means nothing without the anchors and pivot it is measured from.
        engine::RectTransform* place = WordGroupPlace();
        if (place && _ui->WordGroupTrans) {
            _ui->WordGroupTrans->SetAnchors(place->anchorMin(), place->anchorMax());
            _ui->WordGroupTrans->SetPivot(place->pivot());
            _ui->WordGroupTrans->SetSizeDelta(place->sizeDelta());
            _ui->WordGroupTrans->SetAnchoredPosition(place->anchoredPosition());
        }
        if (data && data->RestoreData().Config)
            ShowLevelTitle(LocaleMgr::TranslateLevelTitle(data->RestoreData().Config->title));
    }
    if (_bannerAdapter) _bannerAdapter->Prepare();
    if (_notchScreenAdapter) _notchScreenAdapter->CustomStart();
    CommonHandler::DoSetCurrentScr(Screen());
    // Drops an end request or effect wait left over from the last level; OnUpdate would otherwise
    // end the new level, and OnBack would refuse to leave it.
    _needGameEnd = false;
    _waitTime = 0;
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    PlayGameSound(AudioIndex::GameStart);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, MusicDelay(), PitchLevel::Level5, 1, 0);
    if (_ui && _ui->LevelInfoText)
        _ui->LevelInfoText->Lang("Common_Btn_Level", std::to_string(data ? data->StageData.LevelIndex() : 1));
    // Gives OnApplicationPause a starting time before the first pause comes.
    _lastBackGroundTime = CommonHandler::GetNowTime();
    // Undoes the half size that PlayOutAnimation leaves on the grid, before the level is built.
    if (_ui && _ui->GridParentGo) _ui->GridParentGo->SetLocalScale({1, 1, 1});
    _longWait = 0;
    StartGameMode();
    if (_panelView) _panelView->Prepare();
    if (_sideView) _sideView->Prepare();
}

// The child views are told on each call, but the page's messages are wired once: _subscribed stops
// a second AddEvent from wiring the same handlers again.
template <class T>
void PlayPage<T>::AddEvent() {
    GamePage::AddEvent();
    if (_panelView) _panelView->AddEvent();
    if (_sideView) _sideView->AddEvent();
    if (_bannerAdapter) _bannerAdapter->AddEvent();
    if (_subscribed) return;
    Subscribe(true);
    _subscribed = true;
}

// Undoes AddEvent in reverse order, with the base class last.
template <class T>
void PlayPage<T>::RemoveEvent() {
    if (_subscribed) {
        Subscribe(false);
        _subscribed = false;
    }
    if (_bannerAdapter) _bannerAdapter->RemoveEvent();
    if (_sideView) _sideView->RemoveEvent();
    if (_panelView) _panelView->RemoveEvent();
    GamePage::RemoveEvent();
}

// One list serves both directions, so a handler added here is also taken off again by RemoveEvent.
template <class T>
void PlayPage<T>::Subscribe(bool add) {
    SubscribeMode(add);
    Wire(add, MessageCmd::ClickHint, &PlayPage::OnClickHintBtn);
    Wire(add, MessageCmd::ClickShuffle, &PlayPage::OnClickShuffleBtn);
    Wire(add, MessageCmd::ClickFirework, &PlayPage::OnClickFireworkBtn);
    Wire(add, MessageCmd::PlayPageInputActive, &PlayPage::OnPlayPageInputActive);
    Wire(add, MessageCmd::BeginBoxGuideAnim, &PlayPage::ShowBoxAnim);
}

// ---- building the level ----

template <class T>
void PlayPage<T>::StartGameMode() {
    T* data = _playDataMgr;
    if (!data) return;
    // A level is built only when the data manager has raised a refresh flag, which is cleared
    // after the build. With neither flag up, the rows and tiles stay as they were. When both are
    // up, this branch wins and the activity branch is not entered in the same call.
    if (data->NeedRefreshView) {
        StarGame(data->IsRestore);
        Handler::DoUpdateNeedRefreshView(false);
    } else if (data->NeedRefreshActivityView) {
        // An activity refresh takes the restore path whatever IsRestore says, so progress already
        // made is shown again.
        StarGame(true);
        Handler::DoUpdateNeedRefreshActivityView(false);
    }
    if (!_panelView) return;
    _panelView->_isPlaying = true;
    // GenerateLetter gives the tiles of a level one common size, so the first tile is enough to
    // set the line width.
    if (!_letterViews.empty()) _panelView->SetLineWidth(_letterViews.front()->LineSize());
}

// CleanUp has to come first: both paths fill the same row and tile lists, and the pools it refills
// are the ones TakeRow and GenerateLetter draw from.
template <class T>
void PlayPage<T>::StarGame(bool restore) {
    CleanUp();
    if (restore)
        RestoreGame();
    else
        NewGame();
    if (_panelView) _panelView->_isPlaying = true;
}

// Hides the shown rows and tiles and returns them to their pools instead of destroying them. A
// later level creates nodes only for what the pool lacks: with 8 pooled rows, a level of 10
// instantiates 2.
template <class T>
void PlayPage<T>::CleanUp() {
    // The mode cleans up while the rows and tiles are still listed, so it can still look them up.
    CleanUpMode();
    for (auto& [word, view] : _wordViewsDic) {
        if (!view) continue;
        view->CleanUp();
        view->GetNode()->SetActive(false);
        // A parked row names no word: only the shown rows answer to "Word_{word}".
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
}

template <class T>
void PlayPage<T>::NewGame() {
    BuildLevel();
    // The board's orientation is taken from the stored shuffle flag, not assumed, so view and data
    // start out in step.
    if (_panelView && _playDataMgr) _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

template <class T>
void PlayPage<T>::RestoreGame() {
    BuildLevel();
    RestoreView();
}

// Brings freshly built views in line with the stored progress. It works on the rows and tiles that
// BuildLevel has just listed, so it has to run after it.
template <class T>
void PlayPage<T>::RestoreView() {
    if (!_panelView || !_playDataMgr) return;
    for (LetterView* tile : _letterViews) _panelView->SetLineWidth(tile->LineSize());
    for (auto& [word, view] : _wordViewsDic) view->UpdateState(false);
    ForceUpdateWords();
    _panelView->SetGameBoardInvert(_playDataMgr->RestoreData().IsShuffle);
}

// Sizes the board area around square cells, the largest that fit both ways. If PlayTrans is 1000
// by 1800 and the upper and lower parts take 700 and 200, a board of 5 columns and 6 rows gets
// min(1000 / 5, 900 / 6) = 150 per cell, so DownTrans becomes 900 high and PlayFitTrans 750 wide.
template <class T>
void PlayPage<T>::UpdateLayoutSize() {
    if (!_ui || !_playDataMgr || !_playDataMgr->RestoreData().Config) return;
    const auto& config = *_playDataMgr->RestoreData().Config;
    if (config.row <= 0 || config.col <= 0) return;
    // Runs before the measurements so that size changes a mode makes here are counted in them.
    BeforeBoardLayout();
    using playpage::Height, playpage::Width;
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

// Puts a tile on each filled board cell and registers it under its letter id. The letters are
// stored row by row: counted from zero, row 2 and column 3 of a board with 5 columns is index 13.
// A letter count other than rows times columns builds no tiles, and a null letter leaves a gap.
template <class T>
void PlayPage<T>::GenerateLetter() {
    if (!_ui || !_panelView || !_playDataMgr || !_ui->PanelTrans) return;
    const auto& config = _playDataMgr->RestoreData().Config;
    if (!config || config->row <= 0 || config->col <= 0) return;
    const int rows = config->row, cols = config->col;
    const auto& letters = _playDataMgr->PanelData.Letters;
    if (letters.size() != static_cast<size_t>(rows * cols)) return;
    // BoardTileSize takes the same 10 units off; the two must change together, or the tiles would
    // no longer be centred.
    const float w = playpage::Width(_ui->PanelTrans) - 10, h = playpage::Height(_ui->PanelTrans) - 10;
    const float size = BoardTileSize();
    // Position of the top left tile, counted from the panel's middle with y pointing up; half the
    // spare room goes on each side. With w 500, h 600 and 5 by 5 tiles the size is 100, so x0 is
    // 50 - 250 + 0 = -200 and y0 is 300 - 50 - 50 = 200.
    const float x0 = size / 2 - w / 2 + (w - size * static_cast<float>(cols)) / 2;
    const float y0 = h / 2 - size / 2 - (h - size * static_cast<float>(rows)) / 2;
    engine::Node* parent = _panelView->letterParentGr ? _panelView->letterParentGr->GetNode() : _ui->PanelGo;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            LetterData* letter = letters[static_cast<size_t>(r * cols + c)];
            if (!letter) continue;
            LetterView* tile = nullptr;
            // Pooled tiles are used up before a new one is created; SetInfo below gives a reused
            // tile its new size, place and letter.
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

// Edge length of a tile: the largest square that fits the columns across and the rows down. A
// panel of 510 by 610 with 5 columns and 5 rows gives min(500 / 5, 600 / 5) = 100. Returns 0
// without a panel or a level with cells.
template <class T>
float PlayPage<T>::BoardTileSize() const {
    if (!_ui || !_ui->PanelTrans || !_playDataMgr || !_playDataMgr->RestoreData().Config) return 0;
    const auto& config = *_playDataMgr->RestoreData().Config;
    if (config.row <= 0 || config.col <= 0) return 0;
    const float w = playpage::Width(_ui->PanelTrans) - 10, h = playpage::Height(_ui->PanelTrans) - 10;
    return std::min(w / static_cast<float>(config.col), h / static_cast<float>(config.row));
}

// Hands out a row from the pool, or a new one when the pool is empty, and returns null if neither
// can be had. The row is not listed yet: InitRow must follow, because CleanUp returns only listed
// rows to the pool.
template <class T>
typename PlayPage<T>::WordViewT* PlayPage<T>::TakeRow(const std::string& word) {
    WordViewT* view = nullptr;
    if (!_wordCacheViews.empty()) {
        view = _wordCacheViews.back();
        _wordCacheViews.pop_back();
    } else if (_boxAsset && _ui && _ui->WordGroupGo) {
        engine::Node* node = _boxAsset->Instantiate(_ui->WordGroupGo);
        view = node ? node->template GetComponent<WordViewT>() : nullptr;
    }
    if (!view) return nullptr;
    view->GetNode()->SetName("Word_" + word);
    view->GetNode()->SetActive(true);
    // Drops any scale a reused row still carries.
    view->GetNode()->SetLocalScale({1, 1, 1});
    return view;
}

// Fills a row and lists it under its word. The view must not be null. The row gets GetCharRate as
// its source of letter widths, through a callback that holds this page. The key is the address of
// the word object, so the object has to stay in place as long as the row is listed.
template <class T>
void PlayPage<T>::InitRow(WordViewT* view, Word* data, engine::Vec2 pos, engine::Vec2 size, float letter) {
    view->Init(
        pos, size, data, _boxItemCache.get(), _ui ? _ui->GridParentGo : nullptr,
        [this](char16_t c) { return GetCharRate(c); }, letter);
    _wordViewsDic[data] = view;
}

// Goes by the address of the word object, not by its text, and returns null for a word that has no
// row at present.
template <class T>
typename PlayPage<T>::WordViewT* PlayPage<T>::WordViewOf(const Word* word) const {
    if (!word) return nullptr;
    auto it = _wordViewsDic.find(word);
    return it == _wordViewsDic.end() ? nullptr : it->second;
}

// Uses find because operator[] would add a null entry for an unknown id.
template <class T>
LetterView* PlayPage<T>::GetLetterView(int letterId) const {
    auto it = _letterViewsId.find(letterId);
    return it == _letterViewsId.end() ? nullptr : it->second;
}

template <class T>
LetterView* PlayPage<T>::TileOf(const LetterData* cell) const {
    return cell ? GetLetterView(cell->Id) : nullptr;
}

// ---- the answer-area measures ----

template <class T>
void PlayPage<T>::SortAnswers(std::vector<std::string>& words) {
    // Longest words first, which suits the greedy placing in TryPlaceWords. Length is counted in
    // UTF-16 units, so an accented letter that takes two bytes in UTF-8 still counts once. Words
    // of equal length keep their order, so the same list gives the same layout.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
        return engine::utf16::FromUtf8(a).size() > engine::utf16::FromUtf8(b).size();
    });
}

// Width of a letter as a share of the font size, measured once for each character and then read
// from _widthRate. The 0 returned without a measuring text is not stored, so a later call can
// still measure.
template <class T>
float PlayPage<T>::GetCharRate(char16_t c) {
    if (auto it = _widthRate.find(c); it != _widthRate.end()) return it->second;
    if (!_tmpText || _tmpText->fontSize <= 0) return 0;
    const float rate = _tmpText->GetPreferredValues(playpage::LetterText(c)).x / _tmpText->fontSize;
    _widthRate[c] = rate;
    return rate;
}

// Line height as a share of the font size, taken from a sample text. The fallback is 1, not 0 as
// in GetCharRate, so a height computed from it does not vanish.
template <class T>
float PlayPage<T>::GetHighRate() {
    if (!_tmpText || _tmpText->fontSize <= 0) return 1;
    return _tmpText->GetPreferredValues("TEST").y / _tmpText->fontSize;
}

// Adds up the rates of the word's boxes; multiplied by a letter size this gives the word's width.
// Boxes with rates 0.6, 0.7 and 0.5 sum to 1.8, which is 90 units at size 50. Each box works out
// its own share through the callback. A word that is not in the level counts as 0.
template <class T>
float PlayPage<T>::GetWordRate(const std::string& word) {
    const Word* data = _playDataMgr ? _playDataMgr->GridData.GetWordDataDic().Find(word) : nullptr;
    if (!data) return 0;
    float rate = 0;
    const auto measure = [this](char16_t c) { return GetCharRate(c); };
    for (const auto* box : data->BoxList)
        if (box) rate += box->GetItemRate(measure);
    return rate;
}

// Words plus the gaps between neighbours, so three words have two gaps. An empty row comes out at
// minus one gap, for example -20 with a gap of 20, which makes it the narrowest choice in
// TryPlaceWords.
template <class T>
float PlayPage<T>::CalculateRowWidth(const std::vector<std::string>& row, float letterSize, float spaceBetween) {
    float width = 0;
    for (const auto& word : row) width += GetWordRate(word) * letterSize;
    return width + (static_cast<float>(row.size()) - 1) * spaceBetween;
}

// Puts each word, in the given order, into the narrowest row that still takes it, which keeps the
// rows even; on a tie the earlier row wins. With letter size 50 and a container of 400, a word of
// 4 letters counts as 200: a row of 210 is passed over (410) and one of 160 takes it (360). On
// false the words placed so far remain in rows, so the caller must discard them.
template <class T>
bool PlayPage<T>::TryPlaceWords(std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& words,
                                float letterSize, float spaceFactorCol, float containerWidth) {
    for (const auto& word : words) {
        // The new word counts as one full letter size per character, while words already in a row
        // count by their measured rates.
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

// An empty result means the words do not fit at this letter size. A negative maxRows is treated as
// 0, and with no rows the first word already fails, while an empty word list succeeds.
template <class T>
std::optional<std::vector<std::vector<std::string>>> PlayPage<T>::CreateRows(const std::vector<std::string>& words,
                                                                             float letterSize, float spaceFactorCol,
                                                                             int maxRows, float containerWidth) {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(std::max(maxRows, 0)));
    if (!TryPlaceWords(rows, words, letterSize, spaceFactorCol, containerWidth)) return std::nullopt;
    return rows;
}

// ---- judged drags ----

template <class T>
void PlayPage<T>::CheckCompletePuppy(const Result& result) {
    if (!Handler::IsAnswerOrExtra(result) || !_playDataMgr) return;
    if (_playDataMgr->ComboCountSinceLastPuppyFeedback < 3) return;
    AnalyzeMgr::SendDurodFeedback(Platform::Analyze::DurodFeedback::TypeEnum::TypeGameRewardWords, PuppySource());
    const size_t letters = engine::utf16::FromUtf8(result.Word).size();
    // A word of six letters is enough by itself; a shorter one needs a combo index of at least 4.
    // A word of 5 letters at index 3 leaves here without resetting the count, so the next word can
    // still set the puppy off.
    if (letters < 6 && _playDataMgr->ComboIndex() < 4) return;
    // Makes the next show wait until the count has reached 3 again.
    _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
    if (_puppyController) _puppyController->ShowPuppyWordComplete();
}

// Takes a judged drag through to its effects. The puppy check and the drawing run for each kind of
// result, and after that the type picks the sound. A new answer and a new extra word lead to
// further steps; an error or a repeat ends with its sound.
template <class T>
void PlayPage<T>::DoDealAnswerFinish(const Result& result) {
    CheckCompletePuppy(result);
    DrawJudged(result);
    switch (result.SelectType) {
        case SelectBoxResultType::Error:
            PlayGameSound(AudioIndex::GameWrong);
            break;
        case SelectBoxResultType::RepeatAnswer:
        case SelectBoxResultType::RepeatExtra:
            PlayGameSound(AudioIndex::GameRepeat);
            break;
        case SelectBoxResultType::Answer:
            PlayGameSound(AudioIndex::GameCorrect);
            OnJudgedAnswer(result);
            break;
        case SelectBoxResultType::Extra:
            PlayGameSound(AudioIndex::GameExtra);
            StartRoutine(DealSelectExtra(result));
            break;
        case SelectBoxResultType::None:
            break;
    }
}

// Flies a copy of each letter of an extra word from its tile to the jar and then reports the
// arrival. The result is taken by value because the routine runs on over later frames, when the
// caller's reference may be gone.
template <class T>
engine::Routine PlayPage<T>::DealSelectExtra(Result result) {
    engine::NextFrame next;
    co_await next;
    PfxMgr* pfx = playpage::Effects();
    engine::Node* jar = UIMgr::Inst ? UIMgr::Inst->QueryTransform(std::string(PlayDefine::ExtraTransform)) : nullptr;
    const std::u16string letters = engine::utf16::FromUtf8(result.Word);
    // Ends at the shorter of the two lists, so neither index runs out of range. Without an effects
    // manager or a jar no letter flies, but the wait and the OnExtraArrive message below still
    // follow.
    for (size_t i = 0; i < letters.size() && i < result.letterViews.size() && pfx && jar; ++i) {
        LetterView* tile = TileOf(result.letterViews[i]);
        if (!tile || !tile->LetterData()) continue;
        PfxInfo info(PfxType::SelectAnswerFly);
        info.arg1 = playpage::LetterText(tile->LetterData()->Letter);
        info.Parent = PfxMgr::LayerNode(UILayer::PlayEffect);
        info.OriginPos = tile->GetNode()->Position();
        PfxBehaviour* letter = pfx->CreatePfx(info);
        if (!letter) continue;
        engine::Node* node = letter->GetNode();
        node->SetPosition(tile->GetNode()->Position());
        // The copy is scaled by the tile's font size over 100, so a tile font of 80 gives 0.8.
        const float s = tile->FontSize() / 100;
        node->SetLocalScale({s, s, s});
        letter->OnEnter(info);
        const float flyTime = Mode::FlyTime;
        // Move and shrink run side by side: the letter shrinks to 0.7 of its starting scale by
        // half time and to nothing on arrival. From 0.8 that is 0.56 halfway, then 0.
        auto flight = engine::Tweens::MakeSequence();
        flight->Insert(0, engine::Tweens::Move(node, jar->Position(), flyTime));
        flight->Insert(0, engine::Tweens::Scale(node, 0.7f * s, flyTime / 2));
        flight->Insert(flyTime / 2, engine::Tweens::Scale(node, 0.0f, flyTime / 2));
        // The flight may end after the effects manager is gone; the handle lets the completion
        // check that before it recycles the letter.
        engine::Handle<PfxMgr> owner(pfx);
        flight->OnComplete([owner, info] {
            if (PfxMgr* m = owner.GetLive()) m->RecyclePfx(info);
        });
        flight->SetTarget(node);
    }
    // Waits as long as the flights last, so listeners get the new count when the letters land.
    engine::WaitSeconds arrive(Mode::FlyTime);
    co_await arrive;
    Messager::Dispatch<int>(MessageCmd::OnExtraArrive, result.extraCount);
}

// ---- props ----

template <class T>
void PlayPage<T>::UpdateHintState(Word* word) {
    if (WordViewT* view = WordViewOf(word)) view->UpdateHint(true, 0);
    // The animation's length goes into _waitTime, and the max keeps a longer wait set by another
    // effect. Until it runs out, OnUpdate holds back the level's end.
    if (_panelView) _waitTime = std::max(_waitTime, _panelView->DoFireworkWordAnim(word, false));
}

template <class T>
void PlayPage<T>::LaunchFirework(const std::vector<std::string>& words) {
    T* data = _playDataMgr;
    const engine::Vec3 start = _ui && _ui->FireworkStartGo ? _ui->FireworkStartGo->Position() : engine::Vec3{};
    const engine::Vec3 end = _ui && _ui->FireworkEndGo ? _ui->FireworkEndGo->Position() : engine::Vec3{};
    if (PfxMgr* pfx = playpage::Effects()) {
        pfx->Show(PfxType::Firework, start, end);
        pfx->Show(PfxType::FireworkExplosion, end, PfxArg{});
    }
    PlayGameSound(AudioIndex::PropsFireworkLaunch);
    playpage::Vibrate(AmplitudeType::Medium);
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr)
        GameMgr::Inst->VibrateMgr->DelayVibration(this, AmplitudeType::Medium, 0.7f);
    // Keeps a single firework sequence running at a time.
    engine::Tweens::KillAndReset(_fireworkSequence);
    auto sequence = engine::Tweens::MakeSequence();
    sequence->AppendInterval(0.91f);
    sequence->AppendCallback([] {
        playpage::Vibrate(AmplitudeType::Medium);
        PlayGameSound(AudioIndex::PropsFireworkExplode);
    });
    // The callbacks run later, when the page may already be gone, so they reach it through a
    // handle.
    engine::Handle<PlayPage> self(this);
    for (const std::string& text : words) {
        Word* word = data ? data->GridData.GetWordDataDic().Find(text) : nullptr;
        if (!word || word->LetterIdList.empty() || !GetLetterView(word->LetterIdList.front()) || !WordViewOf(word))
            continue;
        // The row is looked up again when the callback runs, since a CleanUp in between would have
        // moved it to the pool.
        sequence->AppendCallback([self, word] {
            PlayPage* page = self.GetLive();
            if (!page) return;
            if (WordViewT* view = page->WordViewOf(word)) view->UpdateHint(true, 0.15f);
            if (page->_panelView) page->_panelView->DoFireworkWordAnim(word, true);
        });
        sequence->AppendInterval(0.13f);
    }
    sequence->SetTarget(this);
    _fireworkSequence = sequence;
    // Covers the whole show plus a short rest: 4 words give 0.52 + 0.91 + 0.2 = 1.63 seconds.
    // Passed-over words are counted too, which can only lengthen the wait. During it OnUpdate does
    // not end the level and OnBack refuses.
    _waitTime = std::max(_waitTime, static_cast<float>(words.size()) * 0.13f + 0.91f + 0.2f);
}

template <class T>
void PlayPage<T>::OnClickShuffleBtn() {
    T* data = _playDataMgr;
    if (!data || data->IsGameEnd || !_panelView) return;
    // The panel is asked first: if it refuses, the click ends before a prop is used or the stored
    // state changes. The target is the opposite of the stored flag, so it has to be read before
    // DoShuffle runs.
    if (!_panelView->DoShuffleAnim(!data->RestoreData().IsShuffle)) return;
    PropsHandler::TryBasicUseProp(PropsType::Shuffle, *data);
    Handler::DoShuffle();
}

// ---- show and hide ----

template <class T>
void PlayPage<T>::PlayInAnimation(Callback callback) {
    // The callback is still called without a UI, since the opening waits for it.
    if (!_ui) {
        callback();
        return;
    }
    if (_gameUI && _gameUI->ContentCanvasGroup) _gameUI->ContentCanvasGroup->alpha = 1;
    // The blocks start out hidden and shrunk, so the page does not flash up at full size before
    // the sequence reaches them.
    for (engine::CanvasGroup* group :
         {_ui->TopCanvasGroup, _ui->GridParentCanvasGroup, _ui->BottomCanvasGroup, _ui->PanelCanvasGroup})
        if (group) group->alpha = 0;
    engine::Node* panel = _ui->PanelGo;
    engine::Node* grid = _ui->GridParentGo;
    if (panel) panel->SetLocalScale({0.8f, 0.8f, 1});
    if (grid) grid->SetLocalScale({0.5f, 0.5f, 1});
    engine::Tweens::KillAndReset(_inSequence);
    auto s = engine::Tweens::MakeSequence();
    constexpr float f = playpage::kThirtieth;
    // In thirtieths of a second: the top fades in from 5 to 7; the grid grows from 5 to 13 and
    // settles by 17; the panel follows four later, from 9 to 17 and settled by 21; the bottom
    // fades in from 17 to 23. The whole opening thus takes about 0.77 seconds.
    if (_ui->TopCanvasGroup) s->Insert(5 * f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 1, 2 * f));
    // A block grows past its size with the fade, then settles.
    auto pop = [&](engine::Node* node, float at) {
        if (!node) return;
        auto grow = engine::Tweens::Scale(node, engine::Vec3{1.05f, 1.05f, 1}, 8 * f);
        grow->SetEase(engine::Ease::OutCubic);
        s->Insert(at, grow);
        s->Insert(at + 8 * f, engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, 4 * f));
    };
    if (_ui->GridParentCanvasGroup) s->Insert(5 * f, engine::UiTweens::Fade(_ui->GridParentCanvasGroup, 1, 8 * f));
    pop(grid, 5 * f);
    if (_ui->PanelCanvasGroup) s->Insert(9 * f, engine::UiTweens::Fade(_ui->PanelCanvasGroup, 1, 8 * f));
    pop(panel, 9 * f);
    if (_ui->BottomCanvasGroup) s->Insert(17 * f, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 1, 6 * f));
    engine::Handle<PlayPage> self(this);
    // The bubble check compares positions on the page, so it waits until the blocks have their
    // final scale. The callback is called even if the page no longer exists.
    s->OnComplete([self, callback = std::move(callback)] {
        if (PlayPage* page = self.GetLive()) {
            page->CheckChatItemPosition();
            page->PreparePuppy();
        }
        callback();
    });
    _inSequence = s;
}

template <class T>
void PlayPage<T>::PlayOutAnimation(Callback callback) {
    PlayGameSound(AudioIndex::PopOut);
    Messager::Dispatch<>(MessageCmd::TopHide);
    if (!_ui) {
        callback();
        return;
    }
    // An opening that is still running would pull the same scales and alphas the other way.
    engine::Tweens::KillAndReset(_inSequence);
    engine::Tweens::KillAndReset(_outSequence);
    // The grid and the panel shrink and fade within 0.2 seconds, the bottom fades from 2/30 to
    // 6/30 so that it ends with them, and the top goes last, from 0.2 to about 0.27 seconds.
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
    constexpr float f = playpage::kThirtieth;
    if (_ui->BottomCanvasGroup) s->Insert(2 * f, engine::UiTweens::Fade(_ui->BottomCanvasGroup, 0, 4 * f));
    if (_ui->TopCanvasGroup) s->Insert(0.2f, engine::UiTweens::Fade(_ui->TopCanvasGroup, 0, 2 * f));
    s->OnComplete(std::move(callback));
    _outSequence = s;
}

// The guide waits for the end of the opening, when the parts stand at their final size.
template <class T>
void PlayPage<T>::InAnimComplete() {
    GamePage::InAnimComplete();
    TryShowGuide();
}

// Puts back what is shared with other pages: the banner, the game music and the top bar. The music
// starts without the delay that Prepare gives it.
template <class T>
void PlayPage<T>::OnReveal() {
    GamePage::OnReveal();
    if (_bannerAdapter) _bannerAdapter->Refresh();
    if (AdMgr::Inst) AdMgr::Inst->ShowBanner();
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlayMusic(AudioIndex::Game, 0, PitchLevel::Level5, 1, 0);
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

// ---- every frame ----

template <class T>
void PlayPage<T>::OnUpdate() {
    GamePage::OnUpdate();
    engine::Player* player = GetPlayer();
    const float dt = player ? player->GetTime().deltaTime : 0;
    // Runs on below zero while nothing is going on. The effects raise it with max instead of
    // adding to it, so an old negative value does not shorten a new wait: max(-12, 1.63) is 1.63.
    _waitTime -= dt;
    if (_waitTime <= 0 && _needGameEnd) {
        // Cleared before the routine starts, or each further frame would start another one.
        _needGameEnd = false;
        PlayGameSound(AudioIndex::GameClear);
        StartRoutine(IEDelayGameEnd());
    }
    // Play time stands still during a logic pause; without a game manager it is counted as usual.
    if (_playDataMgr && (!GameMgr::Inst || !GameMgr::Inst->IsLogicPause)) Handler::UpdateGameTime(dt);
    UpdateLongWait();
    // The ad's close report may never come: a touch held well after the ad began moves on without it.
    CommonDataMgr* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    if (_playDataMgr && _playDataMgr->IsGameEnd && common && common->LevelEndShowInterstitialTime > 0 && player) {
        // Measured in real time from the stored start of the ad. A touch held at 2.5 seconds does
        // nothing, one held at 3.2 seconds moves on.
        const double elapsed = engine::Clock::RealSeconds() - common->LevelEndShowInterstitialTime;
        if (elapsed > 3 && player->Input().AnyHeld()) {
            D::Error("[" + std::string(PageTag()) + "] 插屏回调关闭前显示了结果页 time:{0}", elapsed);
            HideToFinish();
        }
    }
}

// ---- the puppy ----

template <class T>
void PlayPage<T>::InitPuppy(engine::Node* puppyGo, engine::Node* chatBarGo) {
    if (!puppyGo) return;
    _puppyController = puppyGo->GetOrAddComponent<PuppyController>();
    // The picture and its button are set only when the child exists; the controller itself works
    // on the outer node.
    if (engine::Node* body = puppyGo->FindChild("PuppyAnim")) {
        _puppyController->puppy = body->GetComponent<engine::SkeletonView>();
        _puppyController->button = body->GetComponent<UIButton>();
    }
    if (chatBarGo) _puppyController->chatBarItem = chatBarGo->GetOrAddComponent<ChatBarItem>();
    // The callbacks stay with the puppy's components, so they hold a handle to the page and do
    // nothing once it is gone.
    engine::Handle<PlayPage> self(this);
    if (_puppyController->chatBarItem)
        _puppyController->chatBarItem->onPlace = [self] {
            if (PlayPage* page = self.GetLive()) page->PlaceBubble();
        };
    _puppyController->Init([self] {
        if (PlayPage* page = self.GetLive()) page->OnClickPuppy();
    });
}

// Counts the seconds without a touch; input sets the count back before this frame's time is added.
// At LongWaitTime the puppy reacts and the count starts over, so the reaction comes again after
// each further interval of the same length.
template <class T>
void PlayPage<T>::UpdateLongWait() {
    engine::Player* player = GetPlayer();
    if (player && (player->Input().AnyPressedThisFrame() || player->Input().AnyHeld())) _longWait = 0;
    _longWait += player ? player->GetTime().deltaTime : 0;
    if (_longWait >= LongWaitTime) {
        ShowLongWaitPuppy();
        _longWait = 0;
    }
}

template <class T>
void PlayPage<T>::ShowLongWaitPuppy() {
    AnalyzeMgr::SendDurodFeedback(Platform::Analyze::DurodFeedback::TypeEnum::TypeLongWait, PuppySource());
    if (_puppyController) _puppyController->ShowPuppyLongWait();
}

// Shows the puppy's level start reaction at every third level of the day, once for each count.
// With a level count of 6 and a stored mark of 3 it is shown and the mark becomes 6; opening the
// page again at 6 fails the last test, and the puppy just goes to its idle state.
template <class T>
void PlayPage<T>::PreparePuppy() {
    auto* puppy = DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
    if (!puppy || !_playDataMgr) return;
    const int today = puppy->TodayLevelCount();
    if (today > 0 && today % 3 == 0 && today > puppy->TodayBarkedLevelCount()) {
        AnalyzeMgr::SendDurodFeedback(Platform::Analyze::DurodFeedback::TypeEnum::TypeGameRewardWords, PuppySource());
        _playDataMgr->SetComboCountSinceLastPuppyFeedback(0);
        puppy->SetTodayBarkedLevelCount(today);
        if (_puppyController) _puppyController->ShowPuppyLevelStart(today);
    } else if (_puppyController) {
        _puppyController->SetState(PuppyState::Idle2);
    }
}

template <class T>
void PlayPage<T>::OnClickPuppy() {
    // A busy puppy (barking, laughing) does not answer.
    if (!_puppyController || !_puppyController->IsIdle()) return;
    AnalyzeMgr::SendDurodFeedback(Platform::Analyze::DurodFeedback::TypeEnum::TypeClick, PuppySource());
    _puppyController->ShowPuppyTouch();
}

template <class T>
void PlayPage<T>::CheckChatItemPosition() {
    if (_ui) KeepBubbleInside(_ui->FitTrans, _ui->ChatBarItemTrans);
}

// Looks for a free place for the speech bubble near the puppy's head. Visible parts of the page
// become obstacles in the fit area's space; for each candidate size a grid of positions is
// scanned, and the free one nearest the head wins. The first size with such a place ends the
// search. If none has one, the bubble keeps its template size and place and is not turned over.
template <class T>
void PlayPage<T>::PlaceBubble() {
    if (!_ui || !_ui->FitTrans || !_ui->ChatBarItemTrans || !_ui->PuppyGo) return;
    engine::RectTransform* bubble = _ui->ChatBarItemTrans;
    // Remembers the template's values before the search changes them. Each call goes back to them
    // first, so the changes of several calls do not add up.
    if (!_bubbleTaken) {
        _bubbleSize = bubble->sizeDelta();
        _bubbleAt = bubble->anchoredPosition();
        _bubbleTaken = true;
    }
    bubble->SetSizeDelta(_bubbleSize);
    bubble->SetAnchoredPosition(_bubbleAt);
    engine::Node* fit = _ui->FitTrans->GetNode();
    // Rectangles in the fit area's space, where the screen's parts are laid out.
    auto inFit = [fit](const engine::Node* node) {
        const auto* rt = node ? node->template GetComponent<engine::RectTransform>() : nullptr;
        return rt ? rt->RectIn(fit) : engine::Rect{};
    };
    std::vector<engine::Rect> taken;
    // Parts that are hidden, themselves or through a parent, do not block the bubble.
    auto take = [&](const engine::Node* node) {
        if (node && node->ActiveInHierarchy()) taken.push_back(inFit(node));
    };
    take(_ui->TitleBgGo);
    take(_ui->PanelGo);
    engine::Node* puppyPicture = _ui->PuppyGo->FindChild("PuppyAnim");
    // The level line's letters, not its wide rectangle.
    if (_ui->LevelInfoGo && _ui->LevelInfoGo->ActiveInHierarchy()) {
        engine::Rect line = inFit(_ui->LevelInfoGo);
        if (auto* text = _ui->LevelInfoGo->template GetComponent<engine::Text>()) {
            // The text's width is read just below, so its layout has to be current.
            text->ForceMeshUpdate();
            const float local = text->rectTransform()->rect().width;
            if (local > 0) {
                // Turns the text's width from its own units into the fit area's and keeps it
                // centred. If the line is 600 wide here and 300 in its own units, a text 100 wide
                // becomes 200, and the left edge moves in by (600 - 200) / 2 = 200.
                const float w = std::min(line.width, text->textInfo().width * line.width / local);
                line = {line.x + (line.width - w) / 2, line.y, w, line.height};
            }
        }
        taken.push_back(line);
    }
    // Each answer row with its backdrop, which may reach past the row's rectangle.
    if (_ui->WordGroupGo)
        for (size_t i = 0; i < _ui->WordGroupGo->ChildCount(); ++i) {
            engine::Node* row = _ui->WordGroupGo->Child(i);
            // Pooled rows and the measuring row may sit here too, switched off, and must not block
            // the bubble.
            if (!row->ActiveSelf()) continue;
            take(row);
            for (size_t j = 0; j < row->ChildCount(); ++j) take(row->Child(j));
        }
    const engine::Rect area = inFit(fit);
    const engine::Rect puppy = inFit(puppyPicture ? puppyPicture : _ui->PuppyGo);
    const float top = _ui->TopTrans ? inFit(_ui->TopTrans->GetNode()).yMax() : area.yMax();
    // In fit area units: edge is the margin left and right, gap the clearance around obstacles,
    // step the spacing of the scan, and reach the distance from the head that a place must stay
    // under.
    constexpr float edge = 20, gap = 8, step = 8, reach = 240;
    // Takes the head to be at 60 percent of the picture's width and 20 percent below its top. A
    // picture at (100, 50) of 200 by 300 puts it at (220, 290).
    const engine::Vec2 head{puppy.x + puppy.width * 0.6f, puppy.yMax() - puppy.height * 0.2f};
    // The bubble may rest on the puppy's picture box (its top is clear air above the ears), never in it.
    auto isFree = [&](const engine::Rect& r) {
        if (r.xMin() < puppy.xMax() && puppy.xMin() < r.xMax() && r.yMin() < puppy.yMax() && puppy.yMin() < r.yMax())
            return false;
        // Obstacles are widened by the gap on each side: beside one that ends at x 300, the bubble
        // may start at 308 but not at 307.
        for (const engine::Rect& t : taken)
            if (r.xMin() < t.xMax() + gap && t.xMin() - gap < r.xMax() && r.yMin() < t.yMax() + gap &&
                t.yMin() - gap < r.yMax())
                return false;
        return true;
    };
    // How far the bubble's nearest point lies from the puppy's head.
    auto distance = [&](const engine::Rect& r) {
        // Zero when the head lies between the left and right edges, otherwise the distance to the
        // nearer edge. A bubble 30 to the side and 40 above the head is 50 away.
        const float dx = std::max({r.xMin() - head.x, 0.0f, head.x - r.xMax()});
        const float dy = std::max({r.yMin() - head.y, 0.0f, head.y - r.yMax()});
        return std::sqrt(dx * dx + dy * dy);
    };
    // The template's size first; then wider and lower, or narrower and taller, so the line wraps.
    const float w0 = _bubbleSize.x, h0 = _bubbleSize.y;
    const engine::Vec2 sizes[] = {{w0, h0},
                                  {w0 + 80, h0 - 20},
                                  {w0 - 60, h0 + 20},
                                  {w0 - 40, h0 - 30},
                                  {w0 + 160, h0 - 30},
                                  {w0 - 100, h0 + 40},
                                  {w0 + 200, h0 - 40},
                                  {w0 - 160, h0 + 40},
                                  {w0 - 240, h0 + 40},
                                  {w0 + 180, 90},
                                  {w0 + 240, 90}};
    // The order of the sizes is an order of preference: a later one is tried only when no earlier
    // one had a free place within reach.
    for (const engine::Vec2 size : sizes) {
        std::optional<engine::Rect> best;
        float bestDistance = reach;
        // Scans from the top down and from left to right. The strict comparison below keeps the
        // first of several places at equal distance.
        for (float y = top - size.y; y >= area.yMin(); y -= step)
            for (float x = area.xMin() + edge; x + size.x <= area.xMax() - edge; x += step) {
                const engine::Rect r{x, y, size.x, size.y};
                const float d = distance(r);
                // The distance is tested first because it is cheap, while isFree walks through the
                // obstacles.
                if (d < bestDistance && isFree(r)) {
                    best = r;
                    bestDistance = d;
                }
            }
        if (!best) continue;
        bubble->SetSizeDelta(size);
        // The bubble's pivot is its bottom's middle.
        engine::Node* node = bubble->GetNode();
        engine::Node* parent = node->Parent();
        const engine::Vec2 world = fit->TransformPoint({best->x + size.x * bubble->pivot().x, best->y});
        const engine::Vec2 local = parent ? parent->InverseTransformPoint(world) : world;
        const engine::Vec3 now = node->LocalPosition();
        // Moves the bubble by the difference between the target and its present place in the
        // parent's space, so the result does not depend on where its anchors are.
        bubble->SetAnchoredPosition(bubble->anchoredPosition() + engine::Vec2{local.x - now.x, local.y - now.y});
        // Under the head the bubble turns over, so its tail points up at the puppy; its line stays upright.
        FlipBubble(best->center().y < head.y);
        return;
    }
    FlipBubble(false);
}

// Mirrors the background and moves the text to the other side of the pivot; an offset of 12
// becomes -12 when under. Going through the absolute value means repeated calls with the same
// argument change nothing. PlaceBubble has already checked _ui and the bubble, which are used here
// untested.
template <class T>
void PlayPage<T>::FlipBubble(bool under) {
    engine::Node* node = _ui->ChatBarItemTrans->GetNode();
    engine::Node* bg = node->FindChild("Bg");
    engine::Node* desc = node->FindChild("Desc");
    if (!bg || !desc) return;
    const engine::Vec3 s = bg->LocalScale();
    bg->SetLocalScale({s.x, under ? -std::abs(s.y) : std::abs(s.y), s.z});
    if (auto* rt = desc->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rt->anchoredPosition();
        rt->SetAnchoredPosition({at.x, under ? -std::abs(at.y) : std::abs(at.y)});
    }
}

// Lowers the bubble when its top would pass the top of the fit area; only its height on the page
// changes. The position is that of the bubble's bottom, so the limit is the area's top less the
// bubble's height: with 900 and 120 it is 780, a bubble at 830 comes down to 780, and one at 700
// stays.
template <class T>
void PlayPage<T>::KeepBubbleInside(engine::RectTransform* fit, engine::RectTransform* bubble) {
    if (!fit || !bubble) return;
    engine::Node* area = fit->GetNode();
    engine::Node* node = bubble->GetNode();
    const float top = fit->rect().yMax() - bubble->rect().height;
    const engine::Vec2 inFit = area->InverseTransformPoint(node->Position().xy());
    if (inFit.y <= top) return;
    engine::Node* parent = node->Parent();
    const engine::Vec2 target = area->TransformPoint({inFit.x, top});
    const engine::Vec2 local = parent ? parent->InverseTransformPoint(target) : target;
    const engine::Vec3 p = node->LocalPosition();
    node->SetLocalPosition({p.x, local.y, p.z});
}

// Appends to the sequence it is given instead of starting one, so the boxes appear in their turn
// within the guide. When the mode does not allow it nothing is added, not even the pause.
template <class T>
void PlayPage<T>::ShowBoxAnim(engine::SequencePtr sequence) {
    if (!sequence || !_playDataMgr) return;
    if (!CanShowBoxChrysalis()) return;
    sequence->AppendCallback([] { Messager::Dispatch<>(MessageCmd::OnShowBoxItem); });
    sequence->AppendInterval(0.5f);
}

template <class T>
void PlayPage<T>::OnApplicationPause(bool paused) {
    if (!IsOpening) return;
    const engine::DateTime now = CommonHandler::GetNowTime();
    // The interval is in minutes: a value of 5 means 300 seconds. The time is stored on pausing as
    // well as on return, so on return the difference is the length of the absence.
    if (!paused && (now - _lastBackGroundTime).TotalSeconds() >= BackGroundTimeInterval * 60.0)
        AnalyzeMgr::SendGameBtnClick(Platform::Analyze::GameBtnClick::BtnNameEnum::BtnNameBackground, PageSource());
    _lastBackGroundTime = now;
}

// ---- the level's end, back and close ----

template <class T>
void PlayPage<T>::EndGameMode() {
    // A finished level does not end at once: the flag leaves it to OnUpdate, which waits for
    // running effects first. A level that is not finished ends directly.
    if (_playDataMgr && _playDataMgr->IsGameEnd) {
        Messager::Dispatch<bool>(MessageCmd::TopClick, false);
        _needGameEnd = true;
    } else {
        GameEnd();
    }
    if (_panelView) _panelView->_isPlaying = false;
}

template <class T>
void PlayPage<T>::GameEnd() {
    Handler::DoEndModeUIDealWith();
}

// Leaves a second between the clear sound, which OnUpdate plays as it starts this routine, and the
// end. Where the mode wants it, the top bar gets the true that answers the false sent by
// EndGameMode.
template <class T>
engine::Routine PlayPage<T>::IEDelayGameEnd() {
    engine::WaitSeconds second(1.0f);
    co_await second;
    if (TopBarBackAtEnd()) Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    GameEnd();
}

// Returns false when the page cannot be left now, for instance while an effect runs or the level's
// end is pending. On true the page is not gone yet: the top bar hides after about 0.13 seconds and
// LeaveUnfinished follows at 0.2.
template <class T>
bool PlayPage<T>::OnBack() {
    if (!CanEnterStack || IsPlaying || !IsOpening || _needGameEnd || _waitTime > 0) return false;
    if (BackRefused()) return false;
    if (UIMgr* ui = UIMgr::Inst) {
        // Input stays off for the same 0.2 seconds, so no second press comes between the request
        // and the leaving.
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, 0.2f);
    }
    engine::Tweens::KillAndReset(_backSequence);
    auto s = engine::Tweens::MakeSequence();
    s->InsertCallback(4 * playpage::kThirtieth, [] { Messager::Dispatch<>(MessageCmd::TopHide); });
    engine::Handle<PlayPage> self(this);
    s->InsertCallback(0.2f, [self] {
        if (PlayPage* page = self.GetLive()) page->LeaveUnfinished();
    });
    s->SetTarget(this);
    _backSequence = s;
    return true;
}

// The side view and the banner are dealt with before the base class closes the page.
template <class T>
void PlayPage<T>::CloseUI() {
    if (_sideView) _sideView->Close();
    if (AdMgr::Inst) AdMgr::Inst->HideBanner();
    GamePage::CloseUI();
}

}  // namespace game
