/*
 * Carries a page from opening to closing: defaults in Init, sound and top bar request in Prepare,
 * then the show and hide animations, and closing on request or on a tap on its root. The
 * animations pass their completion callback to a tween or a timed wait, or run it at once when the
 * parts they need are absent. A close requested through SafeCloseUI during an animation is
 * remembered in _waitClose and carried out by InAnimComplete.
 */
#include "ui/shell/GamePage.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/loop/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/BackPriority.h"
#include "ui/framework/TweenExtension.h"

namespace game {

namespace {

// The parameters are taken by value because the coroutine's frame then owns copies; references
// could dangle once the caller has returned and the wait is still running.
engine::Routine WaitThen(float seconds, std::function<void()> callback) {
    engine::WaitSeconds wait(seconds);
    co_await wait;
    callback();
}

engine::Routine WaitThenSetInput(GamePage* page, bool isActive, float seconds) {
    engine::WaitSeconds wait(seconds);
    co_await wait;
    page->SetInputActivePage(isActive);
}
}  // namespace

// Acts on the page first and then on the manager, if there is one. SetInputActivePage is the
// variant that leaves the manager out.
void GamePage::SetInputActive(bool isActive) {
    BasePage::SetInputActive(isActive);
    if (AbstractUIManager* manager = Manager()) manager->SetInputActive(isActive);
}

void GamePage::SetInputActivePage(bool isActive) {
    BasePage::SetInputActive(isActive);
}

void GamePage::DelaySetInputActivePage(bool isActive, float seconds) {
    StartRoutine(WaitThenSetInput(this, isActive, seconds));
}

// A derived page that wants other values has to set them after calling this, or they are
// overwritten here.
void GamePage::Init() {
    BasePage::Init();
    CanEnterStack = true;
    ClickBlankClose = true;
    PlayDefaultSound = true;
    // Null when the binding is not a GameUI. Full, Anim and GuideAnim then skip their content
    // animation and run the callback at once.
    _gameUI = dynamic_cast<GameUI*>(BaseUI);
    BaseBackPriority = &BackPriority::Normal;
    IsShowAnim = true;
    Popup = &PopupType::Anim;
    InDuration = 0.4f;
    OutDuration = 0.3f;
    HasBlurBg = _gameUI && _gameUI->BlurBgCanvasGroup;
}

void GamePage::PostInit() {
    BasePage::PostInit();
    LocaleTranslate();
}

void GamePage::SetOrder(int order) {
    BasePage::SetOrder(order);
    // Reads the order back from the canvas after the base call instead of using the argument: a
    // canvas at 1050 gives 1055.
    if (BaseUI && BaseUI->Canvas) SortingLayer(BaseUI->Canvas->sortingLayerName, BaseUI->Canvas->sortingOrder + 5);
}

bool GamePage::SetBlurBgState(bool state) {
    if (!HasBlurBg || !_gameUI || !_gameUI->BlurBgCanvasGroup) return false;
    _gameUI->BlurBgCanvasGroup->GetNode()->SetActive(state);
    return true;
}

void GamePage::OnCover() {
    BasePage::OnCover();
    if (!IsOpening) SetBlurBgState(false);
}

void GamePage::OnReveal() {
    BasePage::OnReveal();
    SetBlurBgState(true);
}

void GamePage::Prepare(std::shared_ptr<PageArg> arg) {
    BasePage::Prepare(std::move(arg));
    if (PlayDefaultSound) PlayGameSound(AudioIndex::PopIn);
    if (TopInfo)
        Messager::Dispatch<::game::TopInfo, const ::game::BaseUIType*>(MessageCmd::TopRefresh, *TopInfo, BaseUIType);
}

// A remembered close must not outlive this showing; left set, it would close the page at the end
// of its next show animation.
void GamePage::Clear() {
    BasePage::Clear();
    _waitClose = false;
}

void GamePage::CloseUI() {
    if (AbstractUIManager* manager = Manager(); manager && BaseUIType) manager->ClosePage(*BaseUIType, false, true);
    if (PlayDefaultSound) PlayGameSound(AudioIndex::PopOut);
}

// Does nothing when IsOpening is false. While IsPlaying is set the request is only stored, and
// several requests still lead to a single stored close.
void GamePage::SafeCloseUI() {
    if (!IsOpening) return;
    if (!IsPlaying)
        CloseUI();
    else
        _waitClose = true;
}

// The base finishes its own completion work before a stored close starts.
void GamePage::InAnimComplete() {
    BasePage::InAnimComplete();
    if (_waitClose) CloseUI();
}

void GamePage::OnPointerUp(engine::PointerEventData& e) {
    // Decided by the node under the pointer at release; where the press began is not looked at.
    if (!ClickBlankClose || e.pointerCurrentRaycast.node != GetNode()) return;
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
    CloseUI();
}

void GamePage::After(float seconds, Callback callback) {
    StartRoutine(WaitThen(seconds, std::move(callback)));
}

// The callback comes by reference and is moved from only on success. When this returns false the
// caller still holds a usable callback and has to run it itself, as both animation methods do.
bool GamePage::PlayClip(const char* clip, float wait, Callback& callback) {
    if (!_gameUI || !_gameUI->Anim) {
        D::Error("[BaseUI] {0} Anim is null", BaseUIType ? BaseUIType->Value : std::string());
        return false;
    }
    _gameUI->Anim->Play(clip);
    After(wait, std::move(callback));
    return true;
}

void GamePage::PlayInAnimation(Callback callback) {
    // Without a manager the default of UISettings stands in.
    const float black = Manager() ? Manager()->Settings.BlackColor : UISettings{}.BlackColor;
    if (HasBlurBg) {
        SetBlurBgState(true);
    } else if (BaseUI && BaseUI->BlackImage) {
        // Reset to clear black, so the fade starts from 0 whatever alpha an earlier showing left
        // behind.
        BaseUI->BlackImage->color = {0, 0, 0, 0};
        TweenExtension::FadeAlpha(BaseUI->BlackImage, black, InDuration);
    }
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!content) {
        callback();
        return;
    }
    engine::Node* node = content->GetNode();
    // Kinds are compared by address, so Popup has to point at the shared PopupType objects; a copy
    // would match no branch and show the page at once.
    if (Popup == &PopupType::Full) {
        engine::CanvasGroup* group = _gameUI ? _gameUI->ContentCanvasGroup : nullptr;
        if (!group) {
            callback();
            return;
        }
        // Full grows from 0 to _scaleBig in 60% of InDuration and settles at 1 in the other 40%:
        // with 0.4 s, that is 0.24 s up to 1.05 and 0.16 s back. The fade spans the whole 0.4 s
        // and carries the callback, so completion falls together with the end of the scaling.
        content->SetAnchoredPosition({0, 0});
        node->SetLocalScale({0, 0, 0});
        group->alpha = 0;
        // The second stage starts later from a callback, when the node may already be destroyed;
        // the handle lets it check before touching the node.
        engine::Handle<engine::Node> target(node);
        const float in = InDuration;
        engine::Tweens::Scale(node, _scaleBig, 0.6f * in)->SetEase(engine::Ease::OutQuint).OnComplete([target, in] {
            if (engine::Node* n = target.GetLive()) engine::Tweens::Scale(n, engine::Vec3{1, 1, 1}, 0.4f * in);
        });
        engine::UiTweens::Fade(group, 1, in)->OnComplete(std::move(callback));
    } else if (Popup == &PopupType::Part) {
        // OutBack runs past the end value before settling, so one tween gives the overshoot that
        // Full builds from two.
        node->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, InDuration)
            ->SetEase(engine::Ease::OutBack)
            .OnComplete(std::move(callback));
    } else if (Popup == &PopupType::Anim) {
        // InDuration times only the backdrop here: with the defaults its fade ends at 0.4 s and
        // the callback follows at 0.5 s.
        if (!PlayClip("PageShow", 0.5f, callback)) callback();
    } else if (Popup == &PopupType::GuideAnim) {
        if (!PlayClip("GuidePageShow", 0.75f, callback)) callback();
    } else {
        // Kinds the game does not animate are shown at once (input must not stay held).
        callback();
    }
}

// Starts from whatever scale and alpha the page has now, without resetting them. The callback
// hangs on the content's animation, not on the backdrop's fade: for Anim with the defaults the
// fade takes 0.3 s and the callback comes at 0.33 s.
void GamePage::PlayOutAnimation(Callback callback) {
    if (HasBlurBg) {
        SetBlurBgState(false);
    } else if (BaseUI && BaseUI->BlackImage) {
        TweenExtension::FadeAlpha(BaseUI->BlackImage, 0, OutDuration);
    }
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!content) {
        callback();
        return;
    }
    if (Popup == &PopupType::Full) {
        engine::CanvasGroup* group = _gameUI ? _gameUI->ContentCanvasGroup : nullptr;
        if (!group) {
            callback();
            return;
        }
        engine::UiTweens::Fade(group, 0, OutDuration)->OnComplete(std::move(callback));
    } else if (Popup == &PopupType::Part) {
        engine::Tweens::Scale(content->GetNode(), engine::Vec3{0, 0, 0}, OutDuration)->OnComplete(std::move(callback));
    } else if (Popup == &PopupType::Anim) {
        if (!PlayClip("PageHide", 0.33f, callback)) callback();
    } else if (Popup == &PopupType::GuideAnim) {
        if (!PlayClip("GuidePageHide", 0.5f, callback)) callback();
    } else {
        callback();
    }
}

}  // namespace game
