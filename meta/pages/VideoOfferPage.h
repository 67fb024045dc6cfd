#pragma once
// What the two video offers share (the shop offer and the out-of-coins offer): they poll the ad policy
// until a rewarded video is available, show a waiting icon until then, and hand a watch over to the video
// loading page. The offers differ only in their position, their events and their coin source.
#include <memory>

#include "engine/object/Node.h"
#include "platform/analytics/AnalyticsRecords.h"
#include "ui/shell/GamePage.h"

namespace game {

class LangText;
class RequestAdUtils;
class UIButton;

class VideoOfferPage : public GamePage {
public:
    static constexpr int Coin = 50;

    // What the offers' two bindings both hold.
    struct View {
        UIButton* close = nullptr;
        LangText* title = nullptr;
        LangText* subTitle = nullptr;
        LangText* count = nullptr;
        engine::Node* watch = nullptr;
        UIButton* watchButton = nullptr;
        engine::Node* videoIcon = nullptr;
        engine::Node* loadingIcon = nullptr;
    };
    template <class UI>
    static View ViewOf(const UI* ui) {
        if (!ui) return {};
        return {ui->CloseBtnUIButton, ui->TitleText,        ui->SubTitleText, ui->CountText,
                ui->WatchBtnGo,       ui->WatchBtnUIButton, ui->VideoIconGo,  ui->LoadingIconGo};
    }

    VideoOfferPage();
    ~VideoOfferPage() override;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void OnUpdate() override;
    void Clear() override;

    void OnClickWatchAds();
    void OnAdReadyCallback(bool ready);
    // Closes when open and not animating.
    void TryCloseUI();

    bool IsAdReady() const { return _isAdReady; }
    const View& Parts() const { return _view; }

protected:
    struct Values {
        const char* position;
        const Platform::Analyze::BtnClick::BtnNameEnum& btnName;
        const Platform::Analyze::BtnClick::SourceEnum& btnSource;
        const Platform::Analyze::BtnClick::PositionEnum& btnPosition;
        const Platform::Analyze::CoinsChange::SourceEnum& coinSource;
    };
    virtual const Values& Offer() const = 0;
    // The dialog-shown event, where the offer sends one.
    virtual void SendDlgShow() = 0;
    virtual View MakeView() const = 0;

private:
    View _view;
    std::unique_ptr<RequestAdUtils> _requestAd;
    bool _isAdReady = false;
    int _coin = Coin;
};

}  // namespace game
