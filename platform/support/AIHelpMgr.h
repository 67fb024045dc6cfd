#pragma once
// Customer support: the support SDK's start, the player's identity for it, the contact-us entrance and
// the unread-message flag.
namespace game {

class AIHelpMgr {
public:
    static inline AIHelpMgr* Inst = nullptr;
    // Makes the manager without touching the SDK.
    static AIHelpMgr* Create();
    static void Release();

    // At game start the SDK starts only for a player who opened the help centre 1 to 5 days ago.
    void TryGameBeginInit();
    void Init(bool isDebug);
    bool HasUnreadMessage() const { return _isHasUnreadMessage; }

    // Runs the SDK's reports on the main thread; every frame once the game is initialised.
    static void Update();

private:
    AIHelpMgr() = default;
    static inline bool _isInit = false;
    bool _isHasUnreadMessage = false;
};

}  // namespace game
