#pragma once
// The ad manager's listeners: they turn the SDK bridge's reports into plain actions.
#include <functional>
#include <string>

#include "platform/ads/IADListener.h"

namespace game {

class AdEventListener final : public ADSDKv3::IEventListener {
public:
    void SendEvent(const std::string& eventName, const Platform::Analyze::AnalyticsParams& params) override;
    void SetEventProperty(const std::string& key, const std::string& value) override;
};

class AdInitListener final : public ADSDKv3::IInitListener {
public:
    AdInitListener(std::function<void()> onSuccess, std::function<void()> onError)
        : _onSuccess(std::move(onSuccess)), _onError(std::move(onError)) {}
    void OnSuccess() override {
        if (_onSuccess) _onSuccess();
    }
    void OnError(const ADSDKv3::AdError& error) override;

private:
    std::function<void()> _onSuccess;
    std::function<void()> _onError;
};

class AdInterListener final : public ADSDKv3::IADListener {
public:
    AdInterListener(std::function<void()> onShow, std::function<void()> onClose, std::function<void()> onError)
        : _onShow(std::move(onShow)), _onClose(std::move(onClose)), _onError(std::move(onError)) {}
    void OnADShow(const std::string&) override {
        if (_onShow) _onShow();
    }
    void OnADClose(const std::string&) override {
        if (_onClose) _onClose();
    }
    void OnError(const std::string&, const ADSDKv3::AdError&) override {
        if (_onError) _onError();
    }

private:
    std::function<void()> _onShow, _onClose, _onError;
};

class AdRewardListener final : public ADSDKv3::IADListener {
public:
    AdRewardListener(std::function<void()> onShow, std::function<void()> onComplete, std::function<void()> onClose,
                     std::function<void()> onError)
        : _onShow(std::move(onShow)),
          _onComplete(std::move(onComplete)),
          _onClose(std::move(onClose)),
          _onError(std::move(onError)) {}
    void OnADShow(const std::string&) override {
        if (_onShow) _onShow();
    }
    void OnRewardedVideoCompleted(const std::string&) override {
        if (_onComplete) _onComplete();
    }
    void OnADClose(const std::string&) override {
        if (_onClose) _onClose();
    }
    void OnError(const std::string&, const ADSDKv3::AdError&) override {
        if (_onError) _onError();
    }

private:
    std::function<void()> _onShow, _onComplete, _onClose, _onError;
};

}  // namespace game
