#pragma once
// Customer support: the support SDK's start, the player's identity for it, the contact-us entrance and
// the unread-message flag. The SDK's reports may come from any thread; they are queued and run on the
// main thread by Update.
#include <functional>
#include <string>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

class AIHelpMgr {
public:
    static constexpr const char* SdkClass = "game.support.AIHelpSdk";
    static constexpr const char* ReceiverObjectName = "AIHelpCallback";

    static inline AIHelpMgr* Inst = nullptr;
    // Makes the manager without touching the SDK.
    static AIHelpMgr* Create();
    static void Release();

    // At game start the SDK starts only for a player who opened the help centre 1 to 5 days ago.
    void TryGameBeginInit();
    // Once per run.
    void Init(bool isDebug);
    // The contact-us button.
    void TryShow();
    void UpdateUserInfo(const std::string& nelvar);
    void SetUserInfo(const std::string& nelvar);
    bool Show();
    bool HasUnreadMessage() const { return _isHasUnreadMessage; }
    static bool IsInit() { return _isInit; }
    static bool IsInitSuccess() { return _isInitSuccess; }

    // Runs the SDK's reports on the main thread; every frame once the game is initialised.
    static void Update();

    // The SDK's reports; any thread. Each only queues its work.
    static void InitCallback(bool isSuccess, const std::string& message);
    static void UnreadMessageCountCallback(int msgCount);
    static void SessionOpenCallback();
    static void SessionCloseCallback();

    static void ResetForTests();

    bool _isHasUnreadMessage = false;

private:
    AIHelpMgr() = default;
    void OnInitialized();
    void OnUnreadMessageCount(int count);
    static std::string CurrentNelvar();
    static void Toast(const char* key);
    static inline bool _isInit = false;
    static inline bool _isInitSuccess = false;
};

// Takes the support SDK's messages on the object "AIHelpCallback" and hands them to the manager's reports.
class AIHelpCallback : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(AIHelpCallback)
public:
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
