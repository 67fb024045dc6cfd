/*
 * Starts the support SDK, tells it who the player is, opens its entrance and takes in its reports.
 * Init names the node that carries AIHelpCallback as the receiver; OnNativeMessage parses a
 * message there and calls a static callback, which queues a task. Update runs the task, which goes
 * through Inst to the manager. The flags _isInit and _isInitSuccess are static, so they outlast
 * Release and still hold for a manager made later.
 */
#include "platform/support/AIHelpMgr.h"

#include <charconv>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "meta/CommonHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/support/AiHelpCustom.h"
#include "platform/support/ScheduleTaskForCurThread.h"
#include "ui/effects/PfxMgr.h"

namespace game {
namespace {

using engine::native::NativeBridge;

engine::native::Value Sdk(const std::string& method, const engine::native::Args& args = {}) {
    return NativeBridge::CallStatic(AIHelpMgr::SdkClass, method, args);
}

// Makes the receiver node when the scene does not have it, so calling this repeatedly does not add
// a second one. Without a current player the name is returned but no node is made.
std::string ReceiverName() {
    engine::Player* player = engine::Player::Current();
    if (player && !player->GetScene().Find(AIHelpMgr::ReceiverObjectName))
        player->GetScene().CreateNode(AIHelpMgr::ReceiverObjectName)->AddComponent<AIHelpCallback>();
    return AIHelpMgr::ReceiverObjectName;
}

// The settings view of the running game, or of the loaded save when the game manager has none.
template <class F>
void WithSettings(F&& f) {
    // When neither source exists, f is not called at all, so callers must set a default
    // beforehand, as TryGameBeginInit does with 0 days.
    if (GameMgr::Inst && GameMgr::Inst->SettingsDataMgr()) {
        f(*GameMgr::Inst->SettingsDataMgr());
    } else if (StoreRoot::Inst && StoreRoot::Inst->Settings) {
        // This view lives just for the call; f must not keep a reference to it.
        SettingsDataMgr view;
        f(view);
    }
}

}  // namespace

// Deletes an earlier manager first, so pointers to it dangle afterwards; reach the manager through
// Inst.
AIHelpMgr* AIHelpMgr::Create() {
    Release();
    Inst = new AIHelpMgr();
    return Inst;
}

void AIHelpMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void AIHelpMgr::ResetForTests() {
    Release();
    _isInit = false;
    _isInitSuccess = false;
    ScheduleTaskForCurThread::ResetForTests();
}

void AIHelpMgr::TryGameBeginInit() {
    int days = 0;
    WithSettings([&](const SettingsDataMgr& s) { days = s.GetClickHelpCenterDays(engine::Clock::Now()); });
    // Zero days, which is also the value when no settings were found, leaves the SDK unstarted.
    if (days >= 1 && days <= 5) Init(false);
}

void AIHelpMgr::Init(bool isDebug) {
    if (_isInit) return;
    // Set before the SDK has answered and not taken back if it stays silent, so a later Init in
    // the same run does nothing.
    _isInit = true;
    const std::string receiver = ReceiverName();
    // The app key is a credential: it goes to the SDK but never into a log.
    NativeBridge::CallStaticSecret(SdkClass, "init",
                                   {GameSettings::GetString("AIHelpAppKey"), GameSettings::GetString("AIHelpDomain"),
                                    GameSettings::GetString("AIHelpAppId")},
                                   {0});
    Sdk("enableLogging", {isDebug});
    Sdk("setOnAIHelpInitializedCallback", {receiver});
    Sdk("setOnSessionOpenCallback", {receiver});
    Sdk("setOnSessionCloseCallback", {receiver});
}

std::string AIHelpMgr::CurrentNelvar() {
    return NelvarMgr::Inst ? NelvarMgr::Inst->GetNelvar() : std::string();
}

void AIHelpMgr::Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}

void AIHelpMgr::TryShow() {
    // Recorded before the network check, so a tap that ends in a toast still counts when
    // TryGameBeginInit looks at the days.
    WithSettings([](SettingsDataMgr& s) { s.UpdateClickHelpCenterDays(engine::Clock::Now()); });
    if (!CommonHandler::IsNetworkAvailable()) {
        Toast("Toast_NoNetWork");
        return;
    }
    // TryShow does not start the SDK itself. Until OnInitialized has run, or when Show returns
    // false, the player gets the load-failed toast.
    if (_isInitSuccess) {
        // Sent again before opening because the level may have changed since the last update.
        UpdateUserInfo(CurrentNelvar());
        AnalyzeMgr::SendDlgShow(AnalyzeMgr::DlgShow::DlgNameEnum::DlgNameAiHelpDlg,
                                AnalyzeMgr::DlgShow::SourceEnum::SourceSettingsDlg,
                                AnalyzeMgr::DlgShow::TimingEnum::TimingClick);
        if (Show()) return;
    }
    Toast("Toast_LoadFailed");
}

void AIHelpMgr::UpdateUserInfo(const std::string& nelvar) {
    engine::DateTime installTime;
    if (GameMgr::Inst && GameMgr::Inst->EnvDataMgr()) installTime = GameMgr::Inst->EnvDataMgr()->InstallTime;
    // Without play data the level is reported as 1.
    const int level = StoreRoot::Inst && StoreRoot::Inst->Play ? StoreRoot::Inst->Play->LevelIndex : 1;
    AiHelpCustom custom(AiHelpCustom::FormatInstallDate(installTime), std::to_string(level), nelvar);
    Sdk("updateUserInfo", {AnalyzeMgr::GetUuid(), custom.ToJson()});
}

// Adds the unread-count polling to the identity update. Later refreshes call UpdateUserInfo
// directly and so do not start the polling again.
void AIHelpMgr::SetUserInfo(const std::string& nelvar) {
    UpdateUserInfo(nelvar);
    Sdk("startUnreadMessageCountPolling", {ReceiverName()});
}

bool AIHelpMgr::Show() {
    return engine::native::AsBool(Sdk("show", {GameSettings::GetString("AIHelpEntranceId", "E001")}));
}

void AIHelpMgr::Update() {
    ScheduleTaskForCurThread::Update();
}

void AIHelpMgr::InitCallback(bool /*isSuccess*/, const std::string& /*message*/) {
    ScheduleTaskForCurThread::DispatchTask([] {
        // Inst is looked up when the task runs, not when it is queued, since Release may come in
        // between.
        if (Inst) Inst->OnInitialized();
    });
}

void AIHelpMgr::OnInitialized() {
    // The SDK has answered; its success flag is not what decides whether the entrance can be tried.
    _isInitSuccess = true;
    const std::string nelvar = CurrentNelvar();
    SetUserInfo(nelvar);
    // With no identifier yet, the SDK first gets an empty one and the late answer sends the
    // identity again. The manager may be gone by then, hence the check of Inst.
    if (nelvar.empty() && NelvarMgr::Inst)
        NelvarMgr::Inst->GetNelvarAsync([](const std::string& id) {
            if (Inst) Inst->UpdateUserInfo(id);
        });
}

void AIHelpMgr::UnreadMessageCountCallback(int msgCount) {
    ScheduleTaskForCurThread::DispatchTask([msgCount] {
        if (Inst) Inst->OnUnreadMessageCount(msgCount);
    });
}

void AIHelpMgr::OnUnreadMessageCount(int count) {
    // Stored before the dispatch, so a listener that asks HasUnreadMessage sees the value it is
    // being told. Repeated counts are dispatched too, even when the flag stays the same.
    _isHasUnreadMessage = count > 0;
    Messager::Dispatch<bool>(MessageCmd::OnUnreadMessage, _isHasUnreadMessage);
}

void AIHelpMgr::SessionOpenCallback() {
    ScheduleTaskForCurThread::DispatchTask([] {});
}

void AIHelpMgr::SessionCloseCallback() {
    ScheduleTaskForCurThread::DispatchTask([] {});
}

// The result says whether the method name is known: an unreadable count still returns true, an
// unknown name false.
bool AIHelpCallback::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "OnAIHelpInitialized") {
        // "true" or "false", then optionally ":" and the SDK's message.
        auto colon = arg.find(':');
        // Splits at the first colon, so "false:code: 5" gives the flag "false" and the message
        // "code: 5". Without a colon the whole text is the flag.
        std::string flag = arg.substr(0, colon);
        AIHelpMgr::InitCallback(flag == "true" || flag == "True",
                                colon == std::string::npos ? std::string() : arg.substr(colon + 1));
    } else if (method == "OnUnreadMessageCount") {
        int count = 0;
        auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), count);
        // The number must fill the whole text: "12" passes, while "12x" and an empty text are
        // logged and dropped.
        if (ec != std::errc() || ptr != arg.data() + arg.size()) {
            D::Error("[AIHelpMgr] Unread count is no number: {0}", arg);
            return true;
        }
        AIHelpMgr::UnreadMessageCountCallback(count);
    } else if (method == "OnSessionOpen") {
        AIHelpMgr::SessionOpenCallback();
    } else if (method == "OnSessionClose") {
        AIHelpMgr::SessionCloseCallback();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
