#pragma once
// The short "loading video" dialog between an offer and its rewarded video: it asks the ad policy whether
// a video is there (once a second, one question at a time), shows it as soon as it is, and after a video
// watched to the end hands over to the claim dialog. With no video within 4 s it closes with a toast.
#include <cstdint>
#include <memory>

#include "platform/ads/AdShowType.h"
#include "ui/shell/GamePage.h"

namespace game {

class LoadingVideoArg;
class LoadingVideoUI;

class LoadingVideoPage : public GamePage {
    ENGINE_COMPONENT(LoadingVideoPage)
public:
    static constexpr float RequestInterval = 1.0f;
    static constexpr float MaxDuration = 4.0f;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayOutAnimation(Callback callback) override;
    void OnUpdate() override;

    void OnInterCallback(AdShowType type);
    void OnRewardCallback(AdShowType type);
    void ReadyCallback(bool ready);
    void ValidCallback(bool ready);
    void TryCloseUI();

    float WaitedTime() const { return _time; }
    bool IsQueryOut() const { return _isReadying; }

private:
    // A show's reports reach the page only while that show is the page's current one and unfinished.
    void OnShowReport(uint64_t show, bool reward, AdShowType type);
    void ShowEnded(bool completed);

    LoadingVideoUI* _ui = nullptr;
    float _time = 0;
    float _requestTime = 0;
    bool _isValid = false;
    bool _isShowing = false;
    bool _canReady = true;
    bool _isReadying = false;
    bool _isRewardSuccess = false;
    std::shared_ptr<LoadingVideoArg> _arg;
    uint64_t _show = 0;
    bool _showOpen = false;
};

}  // namespace game
