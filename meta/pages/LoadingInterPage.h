#pragma once
// The short "a video is coming" dialog between a level's end and its interstitial: half a second after it
// has shown it closes and asks the ad policy to show the ad, which reports to the flow's callback. It
// ignores the back key, and a close before the ad was asked for reports None, so the level-end flow never
// waits on it.
#include <functional>
#include <string>

#include "platform/ads/AdShowType.h"
#include "ui/shell/GamePage.h"

namespace game {

class LoadingInterUI;

class LoadingInterPage : public GamePage {
    ENGINE_COMPONENT(LoadingInterPage)
public:
    static constexpr float RequestInterval = 1.0f;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void RemoveEvent() override;
    void OnUpdate() override;
    bool OnBack() override { return false; }
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    // Closes when open and not animating.
    void TryCloseUI();

    bool HasRequested() const { return _requested; }

private:
    LoadingInterUI* _ui = nullptr;
    float _requestTime = 0;
    std::function<void(AdShowType)> _callBack;
    std::string _position;
    bool _requested = false;
};

}  // namespace game
