#pragma once
// The other platform's tracking-permission dialog, carried without native behaviour: requests only keep
// their callbacks; its messages answer "authorised" and an empty area, and its event messages go to the
// ATTEventHelper listeners when any are set.
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"
#include "platform/privacy/AdTrackerMgr.h"

namespace game {

class ATTDialog : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(ATTDialog)
public:
    static constexpr const char* ObjectName = "ATTDialog";
    // Made on first use on the running player's scene; null without one.
    static ATTDialog* GetInstance();

    void ShowAttDialog(std::function<void(EATTStatus)> callback) { _onClose = std::move(callback); }
    void GetRect(std::function<void(const engine::Rect&)> callback) { _onRect = std::move(callback); }

    // "OnDialogClose", "OnRect", "SendEvent" (JSON with "eventNameKey"), "SetUserProperty" ("upName", "upValue").
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
    void OnDestroy() override;

private:
    static inline ATTDialog* _instance = nullptr;
    std::function<void(EATTStatus)> _onClose;
    std::function<void(const engine::Rect&)> _onRect;
};

}  // namespace game
