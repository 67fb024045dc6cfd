/*
 * Bundles the handlers for the outcomes of a push permission request, so the asking code can pass
 * one object along. OnGotoSetting, OnResult and OnError are the entry points: each checks that its
 * handler is set, so a default-built object quietly ignores whatever it is told. OnResult also
 * turns the raw integer into the enum through FromInt.
 */
#pragma once
// The push package's permission answers.
#include <functional>
#include <string>

namespace game {

enum class RequestPermissionType : int { System = 1, SystemAndSetting = 2, Setting = 3 };

class PushPermissionCallback {
public:
    enum class PermissionResultStatus : int { Had = 0, Allow = 1, Refuse = 2 };
    // Everything but 0 and 1 becomes Refuse, so an unexpected code such as 7 or -1 is not taken
    // for a grant.
    static PermissionResultStatus FromInt(int value) {
        if (value == 0) return PermissionResultStatus::Had;
        if (value == 1) return PermissionResultStatus::Allow;
        return PermissionResultStatus::Refuse;
    }

    std::function<void()> _onGotoSetting;
    std::function<void(PermissionResultStatus)> _onPermissionResult;
    std::function<void(const std::string&)> _onPermissionError;

    PushPermissionCallback() = default;
    PushPermissionCallback(std::function<void()> onGotoSetting,
                           std::function<void(PermissionResultStatus)> onPermissionResult,
                           std::function<void(const std::string&)> onPermissionError)
        : _onGotoSetting(std::move(onGotoSetting)),
          _onPermissionResult(std::move(onPermissionResult)),
          _onPermissionError(std::move(onPermissionError)) {}

    void OnGotoSetting() const {
        if (_onGotoSetting) _onGotoSetting();
    }
    void OnResult(int result) const {
        if (_onPermissionResult) _onPermissionResult(FromInt(result));
    }
    void OnError(const std::string& text) const {
        if (_onPermissionError) _onPermissionError(text);
    }
};

using PermissionResultStatus = PushPermissionCallback::PermissionResultStatus;

}  // namespace game
