/*
 * Polls AdMgr for an ad, shows it when there is one and turns the ad's reports into at most one
 * result per show. OnUpdate has two phases split by _isValid: until it is set, it asks and counts
 * towards the timeout; after that, it closes the dialog and starts the show once. Reports pass
 * through OnShowReport, which filters them by show number, and end in ShowEnded, which runs the
 * argument's callbacks. Answers may come late, so each one goes through a handle that is checked
 * for a live page.
 */
#include "meta/pages/LoadingVideoPage.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"
#include "meta/CommonHandler.h"
#include "meta/pages/LoadingVideoArg.h"
#include "platform/ads/AdMgr.h"
#include "ui/bindings/LoadingVideoUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/PopupType.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingVideoPage);

void LoadingVideoPage::Init() {
    GamePage::Init();
    ClickBlankClose = false;
    Popup = &PopupType::Part;
    InDuration = 0.3f;
    _ui = dynamic_cast<LoadingVideoUI*>(BaseUI);
}

void LoadingVideoPage::LocaleTranslate() {
    if (_ui && _ui->ContextText) _ui->ContextText->Lang("Loading_Video_Context");
}

void LoadingVideoPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    _isValid = _isShowing = _isReadying = _isRewardSuccess = false;
    _canReady = true;
    _time = 0;
    _requestTime = RequestInterval;  // the first question goes out on the first frame
    _arg = std::dynamic_pointer_cast<LoadingVideoArg>(arg);
    // A show still running from an earlier opening no longer reaches this one.
    ++_show;
    _showOpen = false;
}

void LoadingVideoPage::PlayOutAnimation(Callback callback) {
    callback();
}

void LoadingVideoPage::OnUpdate() {
    GamePage::OnUpdate();
    if (_isValid) {
        if (_isShowing) return;
        _isShowing = true;
        TryCloseUI();
        if (!AdMgr::Inst || !_arg) return;
        const uint64_t show = _show;
        // Set before the request, so a report made during the call itself is accepted.
        _showOpen = true;
        engine::Handle<LoadingVideoPage> self(this);
        if (_arg->Placement == AdMgr::PlacementInterstitial) {
            AdMgr::Inst->ShowInterDirect(_arg->Position, [self, show](AdShowType type) {
                if (LoadingVideoPage* page = self.GetLive()) page->OnShowReport(show, false, type);
            });
        } else if (_arg->Placement == AdMgr::PlacementReward) {
            AdMgr::Inst->ShowRewardDirect(_arg->Position, [self, show](AdShowType type) {
                if (LoadingVideoPage* page = self.GetLive()) page->OnShowReport(show, true, type);
            });
        }
        return;
    }
    if (IsPlaying) return;  // no waiting while the dialog pops in
    const float dt = engine::Time::DeltaTime();
    _time += dt;
    _requestTime += dt;
    // With quick answers the questions go out at about 0, 1, 2 and 3 seconds, the first through
    // IsReady and the later ones through IsValid. An unanswered question blocks the next one, and
    // the clock is reset all the same, so the next try comes a second later.
    if (_requestTime >= RequestInterval) {
        if (!_isReadying && AdMgr::Inst && _arg) {
            _isReadying = true;
            engine::Handle<LoadingVideoPage> self(this);
            if (_canReady) {
                _canReady = false;
                AdMgr::Inst->IsReady(_arg->Placement, _arg->Position, [self](bool ready) {
                    if (LoadingVideoPage* page = self.GetLive()) page->ReadyCallback(ready);
                });
            } else {
                AdMgr::Inst->IsValid(_arg->Placement, _arg->Position, [self](bool ready) {
                    if (LoadingVideoPage* page = self.GetLive()) page->ValidCallback(ready);
                });
            }
        }
        _requestTime = 0;
    }
    if (_time >= MaxDuration) {
        // Zeroed so that the timeout does not fire again on the next frame if the page is still
        // updating.
        _time = 0;
        TryCloseUI();
        const char* key =
            CommonHandler::IsNetworkAvailable() ? "Toast_VideoContext_WeakNet" : "Toast_VideoContext_Failure";
        if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
            GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
    }
}

void LoadingVideoPage::ReadyCallback(bool ready) {
    _isReadying = false;
    _isValid = ready;
}

void LoadingVideoPage::ValidCallback(bool ready) {
    _isReadying = false;
    _isValid = ready;
    if (_arg && _arg->Placement != AdMgr::PlacementReward)
        D::Error("[LoadingVideoPage] ValidCallback Placement error " + _arg->Placement);
}

void LoadingVideoPage::OnShowReport(uint64_t show, bool reward, AdShowType type) {
    if (show != _show || !_showOpen) return;
    if (reward)
        OnRewardCallback(type);
    else
        OnInterCallback(type);
}

void LoadingVideoPage::OnRewardCallback(AdShowType type) {
    // Complete only leaves a mark; the result is settled at Close. Complete then Close is a
    // success, Close alone is a failure.
    if (type == AdShowType::Complete) _isRewardSuccess = true;
    if (type != AdShowType::Close) return;
    ShowEnded(_isRewardSuccess);
}

void LoadingVideoPage::OnInterCallback(AdShowType type) {
    if (type == AdShowType::Close) ShowEnded(true);
}

void LoadingVideoPage::ShowEnded(bool completed) {
    // One close per show: a repeated report must not pay twice.
    _showOpen = false;
    // A local copy keeps the argument alive and in use here even if a callback opens this page
    // again and Prepare replaces _arg.
    std::shared_ptr<LoadingVideoArg> arg = _arg;
    if (!completed) {
        // With both flags cleared, further updates go back to asking; _canReady stays false, so
        // they use IsValid.
        _isValid = false;
        _isShowing = false;
        if (arg && arg->FailCallback) arg->FailCallback();
        return;
    }
    TryCloseUI();
    if (!arg) return;
    if (arg->SuccessCallback) arg->SuccessCallback();
    if (arg->RewardPageType != RewardPageType::None && UIMgr::Inst) UIMgr::Inst->ShowReward(arg);
}

void LoadingVideoPage::TryCloseUI() {
    if (IsOpening && !IsPlaying) CloseUI();
}

}  // namespace game
