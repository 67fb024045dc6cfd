/*
 * Drives a page from creation through opening and closing, with its show and hide animations.
 * OnOpen and OnClose lead to Show and Hide, which either finish at once or hand PlayInAnimation or
 * PlayOutAnimation a completion made by StartAnimation. That completion gives the held input back
 * and, for a hide, ends in HideDone, which runs the stored close callback. An override of either
 * play method must therefore call its completion, or the page stays playing with its input
 * blocked. OnCreate has to come first, since it sets BaseUI and the manager.
 */
#include "ui/framework/BasePage.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/TweenExtension.h"
#include "ui/framework/UIDefine.h"
#include "ui/framework/UIRaycast.h"

namespace game {

AbstractUIManager* BasePage::Manager() const {
    return _manager.GetLive();
}

int BasePage::Order() const {
    return BaseUI && BaseUI->Canvas ? BaseUI->Canvas->sortingOrder : 0;
}

// Init runs before the page is hidden and PostInit after it. Sorting is overridden here because
// the canvas sits under a layer canvas, and SetOrder relies on the page having its own order.
void BasePage::OnCreate(AbstractUIManager* manager, const ::game::BaseUIType& id) {
    _manager = manager;
    BaseUIType = &id;
    if (auto* rect = GetNode()->GetComponent<engine::RectTransform>()) UIDefine::NormalizeTransform(rect);
    BaseUI = GetNode()->GetComponent<::game::BaseUI>();
    if (BaseUI && BaseUI->Canvas) {
        BaseUI->Canvas->overrideSorting = true;
        BaseUI->Canvas->sortingLayerName = manager ? manager->Settings.SortingLayerName : "Default";
    }
    if (BaseUI && BaseUI->Raycast) {
        BaseUI->Raycast->raycastTarget = false;
        InputActive = true;
        // Last among its siblings, it covers the whole page when switched on.
        BaseUI->Raycast->GetNode()->SetAsLastSibling();
    }
    Init();
    SetVisible(false);
    PostInit();
}

// Prepare comes first, so the page is filled before its canvas is switched on. AddEvent does not
// wait for the show animation.
void BasePage::OnOpen(std::shared_ptr<PageArg> arg) {
    Prepare(std::move(arg));
    Show(IsShowAnim);
    AddEvent();
}

void BasePage::OnClose(Callback callback, bool closeAnim) {
    if (_closing) {
        // Closed again while hiding: both completions run, in order, and the page unsubscribed already.
        Callback first = std::move(_closeCallback);
        _closeCallback = [first = std::move(first), callback = std::move(callback)] {
            if (first) first();
            if (callback) callback();
        };
        // With a hide animation running, this call ends it, so both callbacks have run by the time
        // it returns.
        Hide(closeAnim && IsShowAnim);
        return;
    }
    _closing = true;
    _closeCallback = std::move(callback);
    RemoveEvent();
    Hide(closeAnim && IsShowAnim);
}

std::shared_ptr<BasePage::InputHold> BasePage::HoldInput() {
    SetInputActive(false);
    auto hold = std::make_shared<InputHold>();
    _heldInput.push_back(hold);
    return hold;
}

void BasePage::ReleaseInput(const std::shared_ptr<InputHold>& hold) {
    if (hold->released) return;
    hold->released = true;
    _heldInput.erase(std::remove(_heldInput.begin(), _heldInput.end(), hold), _heldInput.end());
    SetInputActive(true);
}

void BasePage::ReleaseHeldInput() {
    // Iterates over a copy because ReleaseInput erases from _heldInput.
    auto held = _heldInput;
    for (const auto& hold : held) ReleaseInput(hold);
}

// Each animation takes a new number, and its completion acts on the page only while that number is
// current. For example, a first show is 1, the following hide 2, and a second close raises the
// counter to 3; when the completion of 2 arrives it finds 3 and only releases its input. A
// repeated completion stops at the released flag.
BasePage::Callback BasePage::StartAnimation(Running kind) {
    IsPlaying = true;
    _running = kind;
    const unsigned animation = ++_animation;
    auto hold = HoldInput();
    engine::Handle<BasePage> self(this);
    return [self, hold, animation, kind] {
        BasePage* page = self.Get();
        if (!page || hold->released) return;
        page->ReleaseInput(hold);
        if (page->_animation != animation) return;  // overtaken: it only gave back its input
        page->_running = Running::None;
        page->IsPlaying = false;
        if (kind == Running::Show) {
            page->InAnimComplete();
        } else {
            page->OutAnimComplete();
            page->HideDone();
        }
    };
}

void BasePage::Show(bool isShowAnim) {
    SetVisible(true);
    if (!isShowAnim) return;
    PlayInAnimation(StartAnimation(Running::Show));
}

void BasePage::Hide(bool isShowAnim) {
    if (IsPlaying && _running == Running::Hide) {
        // A second close while hiding ends the hide now; the running animation then only gives back input.
        ++_animation;
        _running = Running::None;
        IsPlaying = false;
        OutAnimComplete();
        HideDone();
        return;
    }
    // IsPlaying can only mean a show here, as a running hide was handled above. The page then
    // hides without an out animation, and OutAnimComplete is not called.
    if (!isShowAnim || IsPlaying) {
        HideDone();
        return;
    }
    PlayOutAnimation(StartAnimation(Running::Hide));
}

void BasePage::HideDone() {
    SetVisible(false);
    Clear();
    _closing = false;
    // The callback is moved out and _closing cleared before the call, so a callback that opens or
    // closes this page again starts from a clean state.
    Callback callback = std::move(_closeCallback);
    _closeCallback = nullptr;
    if (callback) callback();
}

// The flag is inverted: blocking input makes the covering Raycast element a hit target, so it
// takes the touches. Without that element InputActive keeps its initial false, and OnBackCheck
// refuses the back key.
void BasePage::SetInputActive(bool isActive) {
    if (!BaseUI || !BaseUI->Raycast) return;
    BaseUI->Raycast->raycastTarget = !isActive;
    InputActive = isActive;
}

void BasePage::SetVisible(bool isVisible) {
    if (!BaseUI) return;
    if (BaseUI->Canvas) BaseUI->Canvas->SetEnabled(isVisible);
    if (BaseUI->Raycaster) BaseUI->Raycaster->SetEnabled(isVisible);
}

void BasePage::SetOrder(int order) {
    if (BaseUI && BaseUI->Canvas) BaseUI->Canvas->sortingOrder = order;
}

bool BasePage::OnBackCheck() {
    return CanEnterStack && !IsPlaying && IsOpening && InputActive;
}

bool BasePage::OnBack() {
    if (!OnBackCheck()) return false;
    CloseUI();
    return true;
}

namespace {
float RootHeight(const AbstractUIManager* manager) {
    return manager && manager->Root ? manager->Root->rect().height : 0.0f;
}
}  // namespace

void BasePage::PlayInAnimation(Callback callback) {
    const float black = Manager() ? Manager()->Settings.BlackColor : UISettings{}.BlackColor;
    if (BaseUI && BaseUI->BlackImage) {
        BaseUI->BlackImage->color = {0, 0, 0, 0};
        TweenExtension::FadeAlpha(BaseUI->BlackImage, black, InDuration);
    }
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!content) {
        callback();
        return;
    }
    const float h = RootHeight(Manager());
    if (Popup == &BasePopupType::Up || Popup == &BasePopupType::Down) {
        // With a root height of 1920, Up starts at y = 1920 and Down at -1920; both slide to 0.
        content->SetAnchoredPosition({0, Popup == &BasePopupType::Up ? h : -h});
        TweenExtension::TweenAnchorPosY(content, 0, InDuration)->OnComplete(std::move(callback));
    } else if (Popup == &BasePopupType::Scale) {
        content->GetNode()->SetLocalScale({0.1f, 0.1f, 1});
        engine::Tweens::Scale(content->GetNode(), engine::Vec3{1, 1, 1}, InDuration)
            ->SetEase(engine::Ease::OutBack)
            .OnComplete(std::move(callback));
    } else {
        // None, and kinds this base does not animate: shown at once (input must not stay held).
        callback();
    }
}

void BasePage::PlayOutAnimation(Callback callback) {
    if (BaseUI && BaseUI->BlackImage) TweenExtension::FadeAlpha(BaseUI->BlackImage, 0, OutDuration);
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!content) {
        callback();
        return;
    }
    const float h = RootHeight(Manager());
    if (Disappear == &BasePopupType::Up || Disappear == &BasePopupType::Down) {
        // Mirrors the entry: Up leaves towards +h, Down towards -h.
        TweenExtension::TweenAnchorPosY(content, Disappear == &BasePopupType::Up ? h : -h, OutDuration)
            ->OnComplete(std::move(callback));
    } else if (Disappear == &BasePopupType::Scale) {
        engine::Tweens::Scale(content->GetNode(), engine::Vec3{0.1f, 0.1f, 1}, OutDuration)
            ->OnComplete(std::move(callback));
    } else {
        callback();
    }
}

void BasePage::OnDestroy() {
    // Destroyed mid-animation (its tweens die with it): the input it holds must not stay held. The view
    // may be gone already, so only the manager's lock is given back.
    BaseUI = nullptr;
    // BaseUI is null by now, so the base SetInputActive returns at once and only an override still
    // acts on the release.
    ReleaseHeldInput();
}

}  // namespace game
