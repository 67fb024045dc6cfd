/*
 * Answers game messages with tween transitions of the background picture, its blur mask and the
 * puppy. A transition takes a fresh sequence from NewSequence, which kills the one before it, and
 * fills it with timed moves, fades and callbacks, so one runs at a time. StartPlay and
 * StartJourney also store the level's callback; the sequence fires it through MainPlayAnimFinish
 * before the zoom begins, and _isClickGame stays true until then. Init has to find the UI binding
 * first, for without _ui the transitions return at once.
 */
#include "meta/pages/BackgroundPage.h"

#include <cmath>

#include "core/D.h"
#include "core/Messager.h"
#include "core/bundles/ResMgr.h"
#include "core/data/DataMgr.h"
#include "engine/anim/SkeletonView.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Sprite.h"
#include "meta/home/BackgroundController.h"
#include "meta/pages/PuppyDailyRewardPage.h"
#include "meta/props/PropsHandler.h"
#include "meta/puppy/PuppyHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/BackgroundUI.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/ImageLocalize.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BackgroundPage);

using Platform::Analyze::CoinsChange;
using Platform::Analyze::DurodFeedback;

namespace {
PuppyDataMgr* PuppyData() {
    return DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
}

// In both pairs the level starts 0.2 s before the zoom begins. From the loading page that means
// the level at 3.5 s and the zoom from 3.7 to 3.9 s; otherwise the level at about 0.07 s and the
// zoom from 0.27 to 0.47 s.
constexpr float LoadingStartTime = 3.5f;
constexpr float LoadingBlurTime = 3.7f;
constexpr float StartTime = 0.06666667f;
constexpr float BlurTime = 0.26666668f;
constexpr float ZoomScale = 1.2f;

// The blur mask and the leaves share this scale so that they stay matched to each other; without a
// UIMgr it is 1.
engine::Vec3 BackgroundScale() {
    return UIMgr::Inst ? UIMgr::Inst->BackgroundScale() : engine::Vec3{1, 1, 1};
}

engine::Vec3 World(engine::Node* node, engine::Vec2 local) {
    engine::Vec2 w = node->TransformPoint(local);
    return {w.x, w.y, 0};
}
}  // namespace

// The flags are set before the binding is checked, so they hold even when the page has no usable
// UI. Parts missing from the prefab are skipped, and the methods that use them test for null
// again.
void BackgroundPage::Init() {
    GamePage::Init();
    ClickBlankClose = false;
    PlayDefaultSound = false;
    CanEnterStack = false;
    IsShowAnim = false;
    _ui = dynamic_cast<BackgroundUI*>(BaseUI);
    if (!_ui) return;
    if (_ui->PuppyGo) {
        _puppyController = _ui->PuppyGo->GetOrAddComponent<PuppyController>();
        if (engine::Node* body = _ui->PuppyGo->FindChild("Body")) {
            _puppyController->puppy = body->GetComponent<engine::SkeletonView>();
            _puppyController->button = body->GetComponent<UIButton>();
        }
        if (engine::Node* bubble = _ui->PuppyGo->FindChild("ChatBarItem"))
            _puppyController->chatBarItem = bubble->GetOrAddComponent<ChatBarItem>();
        // The skeleton, button and bubble are assigned before this call, so the controller is
        // initialised with its parts in place.
        _puppyController->Init([this] { OnClickPuppy(); });
    }
    if (_ui->Layer1Go) {
        if (engine::Node* picture = ResMgr::LoadInstance(PicturePath, _ui->Layer1Go)) {
            _backgroundController = picture->GetComponent<BackgroundController>();
            if (_backgroundController) _backgroundController->Init();
        }
    }
    // Covers three cases: no layer to hold the picture, a failed load, and a picture without its
    // controller. The page still works, but Pan then shows only the puppy and the leaves.
    if (!_backgroundController) D::Error("[BackgroundPage] The background picture {0} cannot be placed", PicturePath);
    if (_ui->LeafGo) _ui->LeafGo->SetActive(false);
    if (_ui->LogoGo) {
        _ui->LogoGo->SetActive(false);
        if (auto* logo = _ui->LogoGo->GetComponent<ImageLocalize>()) logo->Load();
    }
    // The journey's blurred picture is decoded when a journey level first starts: most starts never show it.
    _bgHomeBlurredSprite = engine::Sprite::Load(HomeBlurredPath);
    SetBlur(_bgHomeBlurredSprite);
    // The mask already holds the home picture but starts fully transparent; the transitions only
    // change its alpha.
    if (_ui->BlurMaskCanvasGroup) _ui->BlurMaskCanvasGroup->alpha = 0;
    // A first value, for pages that read it before any pan has run; Pan replaces it with the place
    // where the puppy ends.
    if (_ui->PuppyGo) PuppyInitPosition = _ui->PuppyGo->Position();
}

// A null sprite leaves the former picture in place. The native size is taken after the sprite is
// set, because it comes from the sprite.
void BackgroundPage::SetBlur(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!_ui || !_ui->BlurMaskImg || !sprite) return;
    _ui->BlurMaskImg->sprite = sprite;
    _ui->BlurMaskImg->SetNativeSize();
    _ui->BlurMaskImg->GetNode()->SetLocalScale(BackgroundScale());
}

void BackgroundPage::Prepare(std::shared_ptr<PageArg> arg) {
    // The base runs first, so the two flags below have the last word however the page was opened.
    GamePage::Prepare(std::move(arg));
    IsShowAnim = false;
    CanEnterStack = false;
}

// Each subscription here needs its twin in RemoveEvent. The home puppy is registered under
// HomePuppyId for the same span, so it must be taken out there too.
void BackgroundPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::ShowBgPuppy, this, &BackgroundPage::ShowPuppy);
    Messager::Add(MessageCmd::HideBgPuppy, this, &BackgroundPage::HidePuppy);
    Messager::Add(MessageCmd::OnShowHome, this, &BackgroundPage::ShowHome);
    Messager::Add(MessageCmd::ShowOpeningTransition, this, &BackgroundPage::ShowOpenTransition);
    Messager::Add(MessageCmd::OnStartMainPlay, this, &BackgroundPage::StartPlay);
    Messager::Add(MessageCmd::OnShowMainPlayFinish, this, &BackgroundPage::ShowPlayFinish);
    Messager::Add(MessageCmd::OnStartJourneyPlay, this, &BackgroundPage::StartJourney);
    if (PuppyDataMgr* puppy = PuppyData(); puppy && _puppyController)
        puppy->AddPuppy(PuppyDataMgr::HomePuppyId, _puppyController);
}

void BackgroundPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::ShowBgPuppy, this, &BackgroundPage::ShowPuppy);
    Messager::Remove(MessageCmd::HideBgPuppy, this, &BackgroundPage::HidePuppy);
    Messager::Remove(MessageCmd::OnShowHome, this, &BackgroundPage::ShowHome);
    Messager::Remove(MessageCmd::ShowOpeningTransition, this, &BackgroundPage::ShowOpenTransition);
    Messager::Remove(MessageCmd::OnStartMainPlay, this, &BackgroundPage::StartPlay);
    Messager::Remove(MessageCmd::OnShowMainPlayFinish, this, &BackgroundPage::ShowPlayFinish);
    Messager::Remove(MessageCmd::OnStartJourneyPlay, this, &BackgroundPage::StartJourney);
    if (PuppyDataMgr* puppy = PuppyData(); puppy && _puppyController) puppy->RemovePuppy(PuppyDataMgr::HomePuppyId);
}

void BackgroundPage::OnRemove() {
    GamePage::OnRemove();
    if (_puppyController) _puppyController->Release();
    // Kills by the id that NewSequence gives its sequences. A level callback still waiting is not
    // run here, unlike in NewSequence.
    engine::Tweens::Kill(static_cast<const void*>(this));
}

// Use the returned reference only within the calling method: the next transition kills the
// sequence behind it.
engine::Sequence& BackgroundPage::NewSequence() {
    // Done before the kill, so that a transition started by the level's callback is killed as well
    // and the one now being built wins.
    if (_isClickGame) MainPlayAnimFinish();
    engine::Tweens::Kill(static_cast<const void*>(this));
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetId(static_cast<const void*>(this)).SetTarget(this);
    return *sequence;
}

// Slides the picture from its top to its bottom position within PanTime. The callers have already
// checked _ui.
void BackgroundPage::Pan(engine::Sequence& sequence) {
    ShowPuppy();
    if (_ui->LeafGo) {
        _ui->LeafGo->SetActive(true);
        _ui->LeafGo->SetLocalScale(BackgroundScale());
        if (_ui->LeafAnim) _ui->LeafAnim->Play("LeafFall");
    }
    if (!_backgroundController) return;
    engine::Node* picture = _backgroundController->GetNode();
    const float top = _backgroundController->TopPosY();
    const float bottom = _backgroundController->BotPosY();
    // Must come before the placement is read below: the placement sits on the picture, and its
    // position counts from the pan's start.
    picture->SetLocalPosition({0, top, 0});
    sequence.Insert(0, engine::Tweens::LocalMoveY(picture, bottom, PanTime));
    engine::RectTransform* placement = _backgroundController->PuppyPlacement();
    if (!placement || !_ui->PuppyGo || !_ui->Layer2Go) return;
    engine::Vec2 local = _ui->Layer2Go->InverseTransformPoint(placement->GetNode()->TransformPoint({0, 0}));
    // The puppy travels as far as the picture does. With top -400, bottom 400 and a start at y
    // -900, it ends at -900 + 800 = -100.
    const float endY = local.y + std::abs(top - bottom);
    _ui->PuppyGo->SetLocalPosition({local.x, local.y, 0});
    sequence.Join(engine::Tweens::LocalMoveY(_ui->PuppyGo, endY, PanTime));
    // Stored as the pan begins, not when it ends, so other pages can lay out against the final
    // height at once. The x is the layer's own 0, not the puppy's.
    PuppyInitPosition = World(_ui->Layer2Go, {0, endY});
}

void BackgroundPage::ShowOpenTransition() {
    if (!_ui) return;
    engine::Sequence& sequence = NewSequence();
    Pan(sequence);
}

void BackgroundPage::ShowHome(const UIType* from) {
    if (!_ui) return;
    if (_puppyController) _puppyController->HideTip();
    ShowPuppy();
    // Leaving before NewSequence matters here: that call would kill the opening pan while it runs.
    if (from == &UIType::Loading) return;  // the home page opens when the opening pan ends
    // Starts from transparent, so the fade below brings the puppy in even if it was fully visible
    // before.
    if (_ui->PuppyCanvasGroup) _ui->PuppyCanvasGroup->alpha = 0;
    engine::Sequence& sequence = NewSequence();
    if (BaseUI && BaseUI->Content) sequence.Join(engine::Tweens::Scale(BaseUI->Content->GetNode(), 1.0f, FadeTime));
    if (_ui->BlurMaskCanvasGroup) sequence.Join(engine::UiTweens::Fade(_ui->BlurMaskCanvasGroup, 0, FadeTime));
    if (_ui->PuppyCanvasGroup) sequence.Join(engine::UiTweens::Fade(_ui->PuppyCanvasGroup, 1, FadeTime));
}

// Undoes the zoom and blur as ShowHome does, but leaves the puppy alone.
void BackgroundPage::ShowPlayFinish() {
    if (!_ui) return;
    engine::Sequence& sequence = NewSequence();
    if (BaseUI && BaseUI->Content) sequence.Join(engine::Tweens::Scale(BaseUI->Content->GetNode(), 1.0f, FadeTime));
    if (_ui->BlurMaskCanvasGroup) sequence.Join(engine::UiTweens::Fade(_ui->BlurMaskCanvasGroup, 0, FadeTime));
}

// While an earlier start still waits for its level, a new one is dropped together with its
// callback.
void BackgroundPage::StartPlay(Action<> callback, const UIType* from) {
    if (_isClickGame || !_ui) return;
    engine::Sequence& sequence = NewSequence();
    SetBlur(_bgHomeBlurredSprite);
    _playCallBack = callback;
    // Raised only after NewSequence, which would otherwise take this for a waiting start and run
    // the new callback at once.
    _isClickGame = true;
    engine::Node* content = BaseUI && BaseUI->Content ? BaseUI->Content->GetNode() : nullptr;
    // A way back that was cut short may have left the content between 1 and 1.2, so the zoom gets
    // a fixed starting point.
    if (content) content->SetLocalScale({1, 1, 1});
    float t = StartTime, u = BlurTime;
    // The callbacks fire later, when the page may be gone; the handle then gives null and they do
    // nothing.
    engine::Handle<BackgroundPage> self(this);
    if (from == &UIType::Loading) {
        // A new player's first level: the opening pan, then the logo, and the level at 3.5 s.
        Pan(sequence);
        sequence.InsertCallback(PanTime, [self] {
            BackgroundPage* page = self.GetLive();
            if (!page || !page->_ui->LogoGo) return;
            page->_ui->LogoGo->SetActive(true);
            if (page->_ui->LogoAnim) page->_ui->LogoAnim->Play("LogoShow");
        });
        t = LoadingStartTime;
        u = LoadingBlurTime;
    }
    sequence.InsertCallback(t, [self] {
        if (BackgroundPage* page = self.GetLive()) page->MainPlayAnimFinish();
    });
    if (content) sequence.Insert(u, engine::Tweens::Scale(content, ZoomScale, FadeTime));
    if (_ui->BlurMaskCanvasGroup) sequence.Insert(u, engine::UiTweens::Fade(_ui->BlurMaskCanvasGroup, 1, FadeTime));
    if (_ui->PuppyCanvasGroup) sequence.Insert(u, engine::UiTweens::Fade(_ui->PuppyCanvasGroup, 0, FadeTime));
    const bool fromLoading = from == &UIType::Loading;
    // Appended after the other entries, so it runs once the fades are over; hiding the puppy
    // earlier would cut off its fade.
    sequence.AppendCallback([self, fromLoading] {
        BackgroundPage* page = self.GetLive();
        if (!page) return;
        if (fromLoading && page->_ui->LogoGo) page->_ui->LogoGo->SetActive(false);
        page->HidePuppy();
    });
}

// Follows the same times as a StartPlay that does not come from loading, but with the journey's
// picture and no fade of the mask.
void BackgroundPage::StartJourney(Action<> callback) {
    if (_isClickGame || !_ui) return;
    engine::Sequence& sequence = NewSequence();
    // Loaded once and kept. If the load gives null, SetBlur leaves the former picture and the next
    // start tries again.
    if (!_bgJourneyBlurredSprite) _bgJourneyBlurredSprite = engine::Sprite::Load(JourneyBlurredPath);
    SetBlur(_bgJourneyBlurredSprite);
    _playCallBack = callback;
    _isClickGame = true;
    engine::Node* content = BaseUI && BaseUI->Content ? BaseUI->Content->GetNode() : nullptr;
    if (content) content->SetLocalScale({1, 1, 1});
    engine::Handle<BackgroundPage> self(this);
    sequence.InsertCallback(StartTime, [self] {
        if (BackgroundPage* page = self.GetLive()) page->MainPlayAnimFinish();
    });
    // Covers the home picture in one step. NewSequence has already killed any fade that would pull
    // the alpha back to 0.
    if (_ui->BlurMaskCanvasGroup) _ui->BlurMaskCanvasGroup->alpha = 1;
    if (content) sequence.Insert(BlurTime, engine::Tweens::Scale(content, ZoomScale, FadeTime));
    if (_ui->PuppyCanvasGroup) sequence.Insert(BlurTime, engine::UiTweens::Fade(_ui->PuppyCanvasGroup, 0, FadeTime));
    sequence.AppendCallback([self] {
        if (BackgroundPage* page = self.GetLive()) page->HidePuppy();
    });
}

// Reached from the sequence at its start time, or earlier from NewSequence when another transition
// cuts in. The second caller finds an empty callback, so a level is not started twice.
void BackgroundPage::MainPlayAnimFinish() {
    // Taken out first: the level's start may itself start a transition of this page.
    Action<> callback = std::move(_playCallBack);
    // A moved-from callback has no state to rely on, so it is emptied explicitly.
    _playCallBack = Action<>();
    if (callback) callback();
    // Lowered after the callback, so a start requested directly from inside it is still ignored.
    _isClickGame = false;
}

void BackgroundPage::ShowPuppy() {
    if (!_puppyController) return;
    _puppyController->ShowPuppy();
    // Its first showing: it starts resting, so that a tap finds it idle.
    if (_puppyController->State() == PuppyState::None) _puppyController->SetState(PuppyState::Idle2);
}

void BackgroundPage::HidePuppy() {
    if (!_puppyController) return;
    _puppyController->HideTip();
    _puppyController->HidePuppy();
    PuppyHandler::TryClearPuppyDailyReward();
}

// Each tap is reported, even one that finds the puppy busy and has no other effect.
void BackgroundPage::OnClickPuppy() {
    AnalyzeMgr::SendDurodFeedback(DurodFeedback::TypeEnum::TypeClick, DurodFeedback::SourceEnum::SourceHomeScr);
    PuppyDataMgr* puppy = PuppyData();
    if (!puppy || !_puppyController) return;
    if (!puppy->HasPuppyDailyReward()) {
        if (_puppyController->IsIdle()) _puppyController->ShowPuppyTouch();
        return;
    }
    // Comes before the draw and is not undone if the draw gives no row.
    PuppyHandler::TryClearPuppyDailyReward();
    _puppyController->HideTip();
    // A broken table gives nothing (the draw has logged it): no dialog for a reward that was not paid.
    const ConfPuppyDailyReward* row = PuppyHandler::GetRandomReward();
    if (!row) return;
    // At most one kind is paid, coins first: a row with Coin 20 and Hint 1 adds 20 coins and no
    // hint.
    if (row->Coin > 0) {
        PropsHandler::DoAddCoin(row->Coin, false);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(row->Coin, 0, 0, 0),
                                   CoinsChange::SourceEnum::SourceDailyReward, row->Coin, 0, 0, 0);
    } else if (row->Hint > 0) {
        PropsHandler::DoAddBasicProp(PropsType::Hint, row->Hint, true);
    }
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::PuppyDailyReward, std::make_shared<PuppyDailyRewardArg>(*row));
}

}  // namespace game
