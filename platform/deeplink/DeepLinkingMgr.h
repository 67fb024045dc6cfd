#pragma once
// Links the app was opened with: recognised ("todo://activity?<target>") and recorded; no target
// leads anywhere yet, the hooks are where actions attach.
#include <functional>
#include <optional>
#include <string>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

// An absolute URI's scheme and host, or why the text is none.
struct AbsoluteUri {
    std::string scheme, host;
    // Nothing, with `error` set, unless the text is an RFC 3986 URI with a scheme.
    static std::optional<AbsoluteUri> Parse(const std::string& text, std::string* error);
};

// Takes the links the device delivers while the game runs, on the object "DeepLinkReceiver".
class DeepLinkReceiver : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(DeepLinkReceiver)
public:
    static constexpr const char* ObjectName = "DeepLinkReceiver";
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
};

class DeepLinkingMgr {
public:
    static inline DeepLinkingMgr* Inst = nullptr;

    bool IsLaunchedByDeeplink = false;
    bool IsDeepLinking = false;
    bool IsInited = false;

    static DeepLinkingMgr* Create();
    static void Release();
    // Checks the launch link and registers the handler of links that arrive while the game runs.
    void Init();
    void OnColdStartDeepLinkActivated(const std::string& url);
    // Links that arrive while the game runs lead nowhere yet.
    void OnDeepLinkActivated(const std::string& /*url*/) {}
    // The target of a recognised link ("butterfly", "todo"), or empty.
    std::string StartActivity(const std::string& uri);
    void OpenButterflyActivity() {}
    void OpenTournamentActivity() {}
    void UpdateDeepLinkingState(bool state) { IsDeepLinking = state; }
    void EndDeepLink();
    void ResetDeepLink();
    void ExecuteDeepLinkCallback();
    void ClearDeepLinkCallback() { _deepLinkCallback = nullptr; }
    void SetDeepLinkCallback(std::function<void()> cb) { _deepLinkCallback = std::move(cb); }
    void OnApplicationEnter();

    // The URL the app was launched with (the device side knows it).
    static std::string AbsoluteURL();

private:
    std::function<void()> _deepLinkCallback;
    engine::Handle<engine::Node> _receiver;
};

}  // namespace game
