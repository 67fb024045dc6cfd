/*
 * Waits briefly after the page has popped in, then closes it and asks AdMgr for an interstitial.
 * Prepare takes the callback and position from the argument, OnUpdate runs the clock and makes the
 * request, and RemoveEvent answers None when the page goes away before that. They share
 * _requested, which decides who answers the callback and so must be set before the page closes.
 */
#include "meta/pages/LoadingInterPage.h"

#include "core/LocaleMgr.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/pages/LoadingInterArg.h"
#include "platform/ads/AdMgr.h"
#include "ui/bindings/LoadingInterUI.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/TweenExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingInterPage);

void LoadingInterPage::Init() {
    GamePage::Init();
    IsRemove = false;
    CanEnterStack = false;
    ClickBlankClose = false;
    _ui = dynamic_cast<LoadingInterUI*>(BaseUI);
}

void LoadingInterPage::LocaleTranslate() {
    if (_ui && _ui->LoadingTextText) _ui->LoadingTextText->Lang("Loading_Video_Context");
}

void LoadingInterPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (auto* inter = dynamic_cast<LoadingInterArg*>(arg.get())) {
        _callBack = inter->callback;
        _position = inter->position;
    } else {
        _callBack = nullptr;
        _position.clear();
    }
    // Starts halfway to RequestInterval: OnUpdate adds frame times, but none during the pop-in,
    // until the sum passes 1.0.
    _requestTime = 0.5f;
    _requested = false;
}

void LoadingInterPage::RemoveEvent() {
    GamePage::RemoveEvent();
    // Closed before the ad was asked for: the flow hears that no ad showed.
    if (!_requested && _callBack) {
        // The member is emptied and the flag set before the call, so a callback that re-enters
        // this page cannot run twice.
        auto callback = std::move(_callBack);
        _callBack = nullptr;
        _requested = true;
        callback(AdShowType::None);
    }
}

void LoadingInterPage::OnUpdate() {
    GamePage::OnUpdate();
    if (IsPlaying || _requested) return;
    engine::Player* player = GetPlayer();
    _requestTime += player ? player->GetTime().deltaTime : 0;
    if (_requestTime <= RequestInterval) return;
    _requested = true;
    auto callback = _callBack;
    TryCloseUI();
    if (AdMgr::Inst)
        AdMgr::Inst->ShowInterDirect(_position, callback);
    else if (callback)
        callback(AdShowType::None);
}

void LoadingInterPage::TryCloseUI() {
    if (IsOpening && !IsPlaying) CloseUI();
}

void LoadingInterPage::PlayInAnimation(Callback callback) {
    const float black = Manager() ? Manager()->Settings.BlackColor : UISettings{}.BlackColor;
    if (BaseUI && BaseUI->BlackImage) {
        BaseUI->BlackImage->color.a = 0;
        TweenExtension::FadeAlpha(BaseUI->BlackImage, black, 0.3f);
    }
    engine::RectTransform* content = BaseUI ? BaseUI->Content : nullptr;
    if (!content) {
        // With nothing to scale, the callback still has to run, or the opening would never be
        // reported as finished.
        callback();
        return;
    }
    content->GetNode()->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(content->GetNode(), engine::Vec3{1, 1, 1}, 0.3f)
        ->SetEase(engine::Ease::OutBack)
        .OnComplete(std::move(callback));
}

void LoadingInterPage::PlayOutAnimation(Callback callback) {
    if (BaseUI && BaseUI->BlackImage) BaseUI->BlackImage->color.a = 0;
    callback();
}

}  // namespace game
