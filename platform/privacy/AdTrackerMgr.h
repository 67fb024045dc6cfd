#pragma once
// Tracking permission. Android needs none, so the tracker always reports permission granted.
#include <functional>
#include <memory>

#include "engine/loop/Routine.h"

namespace game {

enum class EATTStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, IOSVersionUnder14 = 100 };

class IAdTracker {
public:
    virtual ~IAdTracker() = default;
    virtual void Init() = 0;
    virtual void ShowATT(std::function<void(EATTStatus)> callback) = 0;
};

class FakeAdTracker final : public IAdTracker {
public:
    void Init() override {}
    void ShowATT(std::function<void(EATTStatus)> callback) override {
        if (callback) callback(EATTStatus::Authorized);
    }
};

class AdTrackerMgr {
public:
    static inline AdTrackerMgr* Inst = nullptr;
    EATTStatus Status = EATTStatus::NotDetermined;

    static AdTrackerMgr* Create();
    static void Release();
    void Init();
    // Ends at once: there is no guide to show on this platform.
    engine::Routine TryShowAttGuide();
    void OnClick(std::function<void(EATTStatus)> callback);
    void StatusCallback(EATTStatus status);
    bool IsClick() const { return _isClick; }

private:
    std::unique_ptr<IAdTracker> _tracker;
    bool _isClick = false;
};

}  // namespace game
