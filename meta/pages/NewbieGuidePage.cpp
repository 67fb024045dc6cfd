/*
 * Teaches one word per opening: it raises the word's tiles, places the puppy's panel clear of the
 * board and loops a hand that drags from the first letter to the last. Prepare derives the step
 * from the level's progress and sets up the scene; InAnimComplete starts the hand. A correct
 * selection or the level's end only sets _needClose, and OnUpdate closes the page once no
 * animation runs. The last step lifts no word and shows a closing line with its button. Whatever
 * was changed on the play page is put back by DropWord and EndHand.
 */
#include "meta/pages/NewbieGuidePage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/store/RestoreData.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/main/SelectResult.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/NewbieGuideUI.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/LangText.h"
#include "ui/framework/TweenExtension.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/NodeExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NewbieGuidePage);

namespace {
constexpr float BackdropIn = 0.3f, BackdropOut = 0.2f, PanelSlide = 0.45f;
// The content clips' lengths, after which the show and the hide count as done.
constexpr float ShowWait = 0.6f, HideWait = 0.3f;
// Indexed by _step, so ShowTexts must turn away steps above 3 before using it.
constexpr const char* TextKeys[] = {"Guide_Level1_Content_1", "Guide_Level1_Content_2", "Guide_Level1_Content_3",
                                    "Guide_Level1_Content_4"};

MainPlayDataMgr* Data() {
    return DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
}

// Returns a reference, so the case without a config needs a static empty list that outlives the
// call.
const std::vector<std::string>& Answers(const MainPlayDataMgr& data) {
    static const std::vector<std::string> none;
    const auto& config = data.RestoreData().Config;
    return config ? config->answers : none;
}

void SetActive(engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}

// The level's end has begun: the guide has nothing left to teach.
bool LevelEnded() {
    return MainPlayHandler::IsEnding();
}
}  // namespace

void NewbieGuidePage::Init() {
    GamePage::Init();
    ClickBlankClose = false;
    PlayDefaultSound = false;
    _ui = dynamic_cast<NewbieGuideUI*>(BaseUI);
    if (BaseUI && BaseUI->Content) _panelStartX = -0.5f * BaseUI->Content->rect().x;
    if (_ui) ButtonExtension::AddListener(_ui->GotItBtnUIButton, [this] { OnClickGotIt(); });
}

void NewbieGuidePage::LocaleTranslate() {
    if (_ui && _ui->GotItLabelText) _ui->GotItLabelText->Lang("Common_Btn_GotIt");
}

void NewbieGuidePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    _needClose = false;
    // A guide that opened before keeps no tiles of an earlier word.
    _startLetter = nullptr;
    _endLetter = nullptr;
    MainPlayDataMgr* data = Data();
    // Two entries in AnswerProgress give step 2, and unless that is the last step LiftWord then
    // takes answers[2].
    _step = data ? static_cast<int>(data->RestoreData().AnswerProgress.size()) : 0;
    ClickBlankClose = IsLastGuide(_step);
    if (IsLastGuide(_step)) MainPlayHandler::UpdateNewbieLast();
    if (!_ui) return;
    ShowTexts(data);
    SetActive(_ui->NormalPuppyGo, !IsLastGuide(_step));
    SetActive(_ui->GotItPuppyGo, IsLastGuide(_step));
    SetActive(_ui->GotItBtnGo, IsLastGuide(_step));
    SetActive(_ui->HandGo, false);
    // Must run before _playPage is replaced: it clears the line highlight on the page the word was
    // lifted from. The new page must then be set before LiftWord, because BoardSpan measures its
    // tiles.
    DropWord();
    MainPlayPage* page = UIMgr::Inst ? UIMgr::Inst->GetMainPlayPage() : nullptr;
    _playPage = page;
    if (page && data) LiftWord(*page, *data);
    if (IsLastGuide(_step)) PlaceLastPanel();
}

void NewbieGuidePage::ShowTexts(const MainPlayDataMgr* data) {
    if (_step > 3) return;
    LangText* text = IsLastGuide(_step) ? _ui->GotItTextText : _ui->NormalTextText;
    if (!text) return;
    static const std::vector<std::string> none;
    const auto& answers = data ? Answers(*data) : none;
    // A level of three answers or fewer has no last step to announce: the puppy names nothing rather than the
    // template's sample word.
    if (answers.size() <= 3) {
        text->CleanupLang();
        text->SetText("");
        return;
    }
    text->Lang(TextKeys[_step], answers[static_cast<size_t>(_step)]);
}

// Raises the tiles of the step's answer, remembers its two end tiles and places the panel by them.
// Nothing is lifted on the last step, for an unknown word or for one with fewer than two letters,
// as the hand needs a start and an end.
void NewbieGuidePage::LiftWord(MainPlayPage& page, const MainPlayDataMgr& data) {
    const auto& answers = Answers(data);
    if (IsLastGuide(_step) || static_cast<size_t>(_step) >= answers.size()) return;
    const WordData* word = data.GridData.GetWordDataDic().Find(answers[static_cast<size_t>(_step)]);
    if (!word || word->LetterIdList.size() < 2) return;
    for (int id : word->LetterIdList) {
        LetterView* tile = page.GetLetterView(id);
        if (!tile) continue;
        // Layers count up from _order: the line highlight takes +2, tiles and word label +3, and
        // OtherCanvas +4 in SortingLayer.
        tile->HighLight(true, _order + 3);
        _lifted.emplace_back(tile);
    }
    _startLetter = page.GetLetterView(word->LetterIdList.front());
    _endLetter = page.GetLetterView(word->LetterIdList.back());
    if (!_startLetter || !_endLetter) return;
    PlacePuppyPanel(page.RowCount());
    if (PanelView* panel = page.GetPanelView()) {
        panel->HighlightLineTrue(_startLetter.Get(), _endLetter.Get(), _order + 2, word->LetterIdList);
        if (panel->wordLinkView) {
            engine::Node* label = panel->wordLinkView->GetNode();
            NodeExtension::Highlight(label, true, _order + 3, false);
            _liftedLabel = engine::Handle<engine::Node>(label);
        }
    }
}

namespace {
// A rectangle of `node` in the space of `space`, as its lowest and highest y.
std::pair<float, float> SpanIn(const engine::Node* space, engine::Node* node) {
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {0, 0};
    const engine::Rect r = rect->RectIn(space);
    return {r.yMin(), r.yMax()};
}
}  // namespace

// Measures how far below the panel's top edge the drawn part starts and ends. With the top at 200
// and images spanning 50 to 180 and -20 to 150, upper is 20 and lower is 220. Without a puppy or
// images it falls back to the panel's full height.
NewbieGuidePage::Band NewbieGuidePage::DrawnBand() const {
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    engine::RectTransform* panel = _ui ? _ui->PuppyPanelTrans : nullptr;
    Band band{0, panel ? panel->rect().height : 0};
    engine::Node* puppy = _ui ? (IsLastGuide(_step) ? _ui->GotItPuppyGo : _ui->NormalPuppyGo) : nullptr;
    if (!content || !panel || !puppy) return band;
    // What the player sees of the panel is its puppy and bubble, a band inside the panel's rectangle.
    const float top = SpanIn(content->GetNode(), panel->GetNode()).second;
    std::vector<engine::Image*> images;
    puppy->GetComponentsInChildren(images, false);
    bool first = true;
    for (engine::Image* image : images) {
        const auto [low, high] = SpanIn(content->GetNode(), image->GetNode());
        // The first image replaces the fallback band; merging with it would hold upper at 0 or
        // less and lower at the panel's height or more.
        band.upper = first ? top - high : std::min(band.upper, top - high);
        band.lower = first ? top - low : std::max(band.lower, top - low);
        first = false;
    }
    return band;
}

// Gives the lowest and highest y of the active tiles in the content's space. Without a page or an
// active tile it is nullopt, and ClearOfBoard then returns the wanted position unchanged.
std::optional<std::pair<float, float>> NewbieGuidePage::BoardSpan() const {
    MainPlayPage* page = _playPage.GetLive();
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!page || !content) return std::nullopt;
    std::optional<std::pair<float, float>> span;
    for (LetterView* tile : page->LetterViews()) {
        if (!tile || !tile->GetNode()->ActiveInHierarchy()) continue;
        const auto [low, high] = SpanIn(content->GetNode(), tile->GetNode());
        span = span ? std::pair{std::min(span->first, low), std::max(span->second, high)} : std::pair{low, high};
    }
    return span;
}

// Moves the wanted panel top just far enough to keep the drawn band off the board, trying the
// upper side first when `above` is set. `floor` is the lowest y the band may reach for the lower
// side to count as fitting; without it the content's bottom edge is used.
float NewbieGuidePage::ClearOfBoard(float top, bool above, std::optional<float> floor) const {
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    const auto board = BoardSpan();
    if (!content || !board) return top;
    // The puppy and its bubble never cover a tile: the panel moves past the board's edge on its side, or on the
    // other side when that one has no room on the screen.
    const Band band = DrawnBand();
    const engine::Rect area = content->rect();
    // For a board from -300 to 300, a band of 20 to 220 and a gap of 10, the top may be at most
    // -290 to stay below and must be at least 530 to stay above. A wanted top that is already
    // clear is left alone by the min or max.
    const float below = std::min(top, board->first - PanelGap + band.upper);
    const float over = std::max(top, board->second + PanelGap + band.lower);
    const bool roomBelow = below - band.lower >= floor.value_or(area.yMin());
    const bool roomOver = over - band.upper <= area.yMax();
    // Asked for above, the panel goes there if it fits; otherwise above is taken only when below
    // has no room.
    if (above ? roomOver : !roomBelow && roomOver) return over;
    if (roomBelow) return below;
    // No room either side: the side with more of it, kept on the screen.
    const float spaceBelow = board->first - area.yMin(), spaceOver = area.yMax() - board->second;
    return std::min(std::max(spaceOver > spaceBelow ? over : below, area.yMin() + band.lower),
                    area.yMax() + band.upper);
}

void NewbieGuidePage::PlacePuppyPanel(int rowCount) {
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    engine::RectTransform* panel = _ui ? _ui->PuppyPanelTrans : nullptr;
    if (!content || !panel) return;
    engine::Node* space = content->GetNode();
    const auto centreY = [space](const LetterView* tile) {
        return space->InverseTransformPoint(tile->GetNode()->Position().xy()).y;
    };
    const float middle = (centreY(_startLetter.Get()) + centreY(_endLetter.Get())) / 2;
    // Both ends in the lower half of the board: the puppy speaks from above the word, else from below it.
    const int half = rowCount / 2;
    // Ids hold the row in the hundreds, so 503 is row 5. With nine rows half is 4: a word from row
    // 5 to 7 gets the panel above it, one from row 4 to 6 below it. A tile without data counts as
    // row 0.
    const auto row = [](const LetterView* tile) { return tile->LetterData() ? tile->LetterData()->Id / 100 : 0; };
    const bool above = row(_startLetter.Get()) > half && row(_endLetter.Get()) > half;
    // The panel hangs from its top edge.
    const float top = ClearOfBoard(middle + (above ? PanelAbove : PanelBelow), above);
    engine::Vec3 local = panel->GetNode()->LocalPosition();
    // Only y changes here; x belongs to the slide-in of PlayInAnimation.
    local.y = top;
    panel->GetNode()->SetLocalPosition(local);
}

void NewbieGuidePage::PlaceLastPanel() {
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    engine::RectTransform* panel = _ui ? _ui->PuppyPanelTrans : nullptr;
    engine::RectTransform* button = _ui ? _ui->GotItBtnTrans : nullptr;
    if (!content || !panel || !button) return;
    // The closing line sits just above its got-it button, or above the board where the two do not fit under it.
    const float buttonTop = SpanIn(content->GetNode(), button->GetNode()).second;
    // Puts the band's lower edge one gap above the button: with the button top at -400, a gap of
    // 10 and a lower of 220, the wanted top is -170 and the band ends at -390. That height is also
    // the floor, so a place below the board counts as fitting only if it stays off the button.
    const float top = ClearOfBoard(buttonTop + PanelGap + DrawnBand().lower, false, buttonTop + PanelGap);
    engine::Vec3 local = panel->GetNode()->LocalPosition();
    local.y = top;
    panel->GetNode()->SetLocalPosition(local);
}

// Undoes LiftWord and may be called with nothing lifted, as Prepare, CloseUI, Clear and OnDestroy
// all use it. Handles are checked because tiles may be gone before the guide is.
void NewbieGuidePage::DropWord() {
    for (const auto& handle : _lifted)
        if (LetterView* tile = handle.GetLive()) tile->HighLight(false, 0);
    _lifted.clear();
    if (engine::Node* label = _liftedLabel.GetLive()) NodeExtension::Highlight(label, false, 0, false);
    _liftedLabel = {};
    if (MainPlayPage* page = _playPage.GetLive())
        if (PanelView* panel = page->GetPanelView()) panel->HighlightLineFalse();
}

void NewbieGuidePage::SortingLayer(const std::string& /*layerName*/, int order) {
    _order = order;
    if (_ui && _ui->OtherCanvas) _ui->OtherCanvas->sortingOrder = order + 4;
    // Tiles lifted before a new order keep up with it.
    for (const auto& handle : _lifted)
        if (LetterView* tile = handle.GetLive()) tile->HighLight(true, order + 3);
    if (engine::Node* label = _liftedLabel.GetLive()) NodeExtension::Highlight(label, true, order + 3, false);
}

void NewbieGuidePage::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    if (_ui && _ui->OtherCanvas) _ui->OtherCanvas->SetEnabled(isVisible);
}

bool NewbieGuidePage::OnBack() {
    // Until the last step the guide is the lesson: the back key does not skip it.
    if (!IsLastGuide(_step)) return false;
    return GamePage::OnBack();
}

void NewbieGuidePage::AddEvent() {
    GamePage::AddEvent();
    // A second AddEvent must not register the handlers again, or a selection would be handled
    // twice.
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnDealSelectFinish, Action<SelectResult>(this, &NewbieGuidePage::OnDealSelectFinish));
    Messager::Add(MessageCmd::BeginSelect, Action<>(this, &NewbieGuidePage::OnBeginSelect));
    _subscribed = true;
}

void NewbieGuidePage::RemoveEvent() {
    if (_subscribed) {
        Messager::Remove(MessageCmd::OnDealSelectFinish,
                         Action<SelectResult>(this, &NewbieGuidePage::OnDealSelectFinish));
        Messager::Remove(MessageCmd::BeginSelect, Action<>(this, &NewbieGuidePage::OnBeginSelect));
        _subscribed = false;
    }
    GamePage::RemoveEvent();
}

void NewbieGuidePage::PlayInAnimation(Callback callback) {
    engine::Tweens::KillAndReset(_animSequence);
    auto sequence = engine::Tweens::MakeSequence();
    const float black = Manager() ? Manager()->Settings.BlackColor : UISettings{}.BlackColor;
    if (BaseUI && BaseUI->BlackImage) {
        BaseUI->BlackImage->color = {0, 0, 0, 0};
        sequence->Insert(0, TweenExtension::FadeAlpha(BaseUI->BlackImage, black, BackdropIn));
    }
    if (_gameUI && _gameUI->ContentCanvasGroup) _gameUI->ContentCanvasGroup->alpha = 0;
    if (_gameUI && _gameUI->Anim) _gameUI->Anim->Play("GuidePageShow");
    if (_step == 0 && _ui && _ui->PuppyPanelGo) {
        // The first opening: the puppy walks in from the side.
        engine::Vec3 local = _ui->PuppyPanelGo->LocalPosition();
        local.x = _panelStartX;
        _ui->PuppyPanelGo->SetLocalPosition(local);
        sequence->Insert(0, engine::Tweens::LocalMoveX(_ui->PuppyPanelGo, 0, PanelSlide));
    }
    // An empty callback stretches the sequence to 0.6 s. The longest tween ends at 0.45 s, so
    // without it the page would count as shown too early.
    sequence->InsertCallback(ShowWait, [] {});
    sequence->OnComplete(std::move(callback));
    sequence->SetTarget(this);
    _animSequence = sequence;
}

void NewbieGuidePage::PlayOutAnimation(Callback callback) {
    // Stops the show sequence and the endless hand loop alike, since both have this page as their
    // target.
    engine::Tweens::KillTarget(this);
    _animSequence = nullptr;
    EndHand();
    auto sequence = engine::Tweens::MakeSequence();
    if (BaseUI && BaseUI->BlackImage)
        sequence->Insert(0, TweenExtension::FadeAlpha(BaseUI->BlackImage, 0, BackdropOut));
    if (_gameUI && _gameUI->Anim) _gameUI->Anim->Play("GuidePageHide");
    sequence->InsertCallback(HideWait, [] {});
    sequence->OnComplete(std::move(callback));
    sequence->SetTarget(this);
    _animSequence = sequence;
}

void NewbieGuidePage::InAnimComplete() {
    GamePage::InAnimComplete();
    _animSequence = nullptr;
    if (!IsOpening) return;
    if (!LevelEnded())
        StartHand();
    else
        _needClose = true;
}

void NewbieGuidePage::OnUpdate() {
    GamePage::OnUpdate();
    if (_needClose && !IsPlaying && IsOpening) {
        _needClose = false;
        CloseUI();
    }
}

void NewbieGuidePage::StartHand() {
    if (IsPlaying) return;
    engine::Tweens::KillAndReset(_handSequence);
    LetterView* start = _startLetter.GetLive();
    LetterView* end = _endLetter.GetLive();
    if (!_ui || !_ui->HandGo || !start || !end || IsLastGuide(_step)) return;
    SetActive(_ui->HandGo, true);
    _ui->HandGo->SetPosition(start->GetNode()->Position());
    auto sequence = engine::Tweens::MakeSequence();
    // The drag line below joins this move with the same duration, so line and hand run together.
    // Join pairs with the tween just appended, so Append has to come first.
    sequence->Append(engine::Tweens::Move(_ui->HandGo, end->GetNode()->Position(), AnimTime));
    MainPlayPage* page = _playPage.GetLive();
    MainPlayDataMgr* data = Data();
    if (PanelView* panel = page ? page->GetPanelView() : nullptr; panel && data)
        if (auto drag = panel->GetDragLineAnim(start, end, AnimTime, data->ColorData.GetNextUnusedColorIndex()))
            sequence->Join(drag);
    sequence->SetLoops(-1);
    sequence->SetTarget(this);
    _handSequence = sequence;
}

void NewbieGuidePage::EndHand() {
    // Read before KillAndReset empties _handSequence. Without a running demonstration
    // EndDragLineAnim is not called and the panel is left alone.
    const bool demonstrating = _handSequence != nullptr;
    engine::Tweens::KillAndReset(_handSequence);
    if (_ui) SetActive(_ui->HandGo, false);
    // The demonstration's line and selected tiles go with the hand, however the guide closes.
    if (MainPlayPage* page = demonstrating ? _playPage.GetLive() : nullptr)
        if (PanelView* panel = page->GetPanelView()) panel->EndDragLineAnim();
}

void NewbieGuidePage::CheckAndEndHand() {
    if (!IsLastGuide(_step)) EndHand();
}

void NewbieGuidePage::OnDealSelectFinish(const SelectResult& result) {
    if (MainPlayHandler::IsAnswer(result)) {
        _needClose = true;
        return;
    }
    // A wrong selection clears the current demonstration and starts it again from the first
    // letter.
    CheckAndEndHand();
    StartHand();
}

void NewbieGuidePage::OnClickGotIt() {
    EndHand();
    CloseUI();
}

void NewbieGuidePage::CloseUI() {
    // The word is put back before the base begins to close; on the last step LiftWord raised none.
    if (!IsLastGuide(_step)) DropWord();
    GamePage::CloseUI();
}

void NewbieGuidePage::Clear() {
    // Covers a page cleared without going through CloseUI or PlayOutAnimation, so no hand, line or
    // raised tile stays behind.
    EndHand();
    DropWord();
    GamePage::Clear();
}

void NewbieGuidePage::OnDestroy() {
    engine::Tweens::KillTarget(this);
    DropWord();
    GamePage::OnDestroy();
}

}  // namespace game
