#pragma once
// Links the app was opened with: recognised ("todo://activity?<target>") and recorded; no target
// leads anywhere yet, the hooks are where actions attach.
#include <functional>
#include <string>

namespace game {

class DeepLinkingMgr {
public:
    static inline DeepLinkingMgr* Inst = nullptr;

    bool IsLaunchedByDeeplink = false;
    bool IsDeepLinking = false;
    bool IsInited = false;

    static DeepLinkingMgr* Create();
    static void Release();
    void Init();
    void OnColdStartDeepLinkActivated(const std::string& url);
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
};

}  // namespace game
