/*
 * Runs a rewarded-video offer from opening to reward. Prepare starts an ad request, OnUpdate
 * drives it each frame, and its callback switches the icons and the ready flag. A click then
 * either shows a toast or passes the reward's details to the loading page, whose success callback
 * closes the offer. Derived pages supply names, widgets and the shown event through virtual
 * methods.
 */
#include "meta/pages/VideoOfferPage.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "meta/pages/LoadingVideoArg.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/RequestAdUtils.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

using Platform::Analyze::BtnClick;

// Defined here, where RequestAdUtils is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
VideoOfferPage::VideoOfferPage() = default;
VideoOfferPage::~VideoOfferPage() = default;

void VideoOfferPage::Init() {
    GamePage::Init();
    _coin = Coin;
    engine::Handle<VideoOfferPage> self(this);
    // Made in Init, not in the constructor, because Offer() is pure virtual and reaches the
    // derived page only once that is built. The handle covers an answer that comes after the page
    // is gone.
    _requestAd = std::make_unique<RequestAdUtils>(AdMgr::PlacementReward, Offer().position, [self](bool ready) {
        if (VideoOfferPage* page = self.GetLive()) page->OnAdReadyCallback(ready);
    });
    _view = MakeView();
    if (_view.close) ButtonExtension::AddListener(_view.close, [this] { CloseUI(); });
    if (_view.watchButton) ButtonExtension::AddListener(_view.watchButton, [this] { OnClickWatchAds(); });
}

void VideoOfferPage::LocaleTranslate() {
    if (_view.title) _view.title->Lang("Video_Guide_Title");
    if (_view.subTitle) _view.subTitle->Lang("Video_Guide_Content", static_cast<float>(_coin));
    // Shows "×50" for the default of 50 coins.
    if (_view.count) _view.count->SetText("×" + std::to_string(_coin));
}

void VideoOfferPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    SendDlgShow();
    if (AdMgr::Inst) AdMgr::Inst->RefreshShowId(Offer().position);
    AnalyzeMgr::SendRewardAdShowTiming(Offer().position);
    // Reset before the request begins, so a ready answer given during BeginRequest isn't
    // overwritten.
    _isAdReady = false;
    if (_requestAd) _requestAd->BeginRequest();
}

void VideoOfferPage::OnUpdate() {
    GamePage::OnUpdate();
    if (_requestAd) _requestAd->Request();
}

void VideoOfferPage::Clear() {
    GamePage::Clear();
    // Ends the polling, so a cleared page asks for no more ads.
    if (_requestAd) _requestAd->StopRequest();
}

void VideoOfferPage::OnAdReadyCallback(bool ready) {
    _isAdReady = ready;
    if (_view.loadingIcon) _view.loadingIcon->SetActive(!ready);
    if (_view.videoIcon) _view.videoIcon->SetActive(ready);
}

void VideoOfferPage::OnClickWatchAds() {
    const Values& offer = Offer();
    const std::string showId = AdMgr::Inst ? AdMgr::Inst->GetShowId(offer.position) : AdMgr::InvalidShowId;
    // Reported before the ready test, so taps made while no video is available are counted too.
    AnalyzeMgr::SendBtnClick(offer.btnName, offer.btnSource, showId, BtnClick::PlacementTypeEnum::PlacementTypeReward,
                             offer.btnPosition);
    if (!_isAdReady) {
        if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
            GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_VideoContext_WeakNet"));
        return;
    }
    auto arg = std::make_shared<LoadingVideoArg>();
    arg->Count = _coin;
    arg->Placement = AdMgr::PlacementReward;
    arg->Position = offer.position;
    arg->RewardType = RewardType::Coin;
    arg->RewardPageType = RewardPageType::Claim;
    arg->CoinSource = offer.coinSource;
    engine::Handle<VideoOfferPage> self(this);
    // The video may outlast this page, so the callback holds a handle, not the page itself.
    arg->SuccessCallback = [self] {
        if (VideoOfferPage* page = self.GetLive()) page->TryCloseUI();
    };
    if (UIMgr::Inst) UIMgr::Inst->ShowLoadingVideo(std::move(arg), 0);
}

void VideoOfferPage::TryCloseUI() {
    // The page may already be closed or closing when the video succeeds; the test prevents a
    // second close.
    if (IsOpening && !IsPlaying) CloseUI();
}

}  // namespace game
