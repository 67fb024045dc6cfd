/*
 * Brings the game up as one coroutine spread over several frames, so the engine keeps running
 * while the managers are made. The game manager is created and pre-initialised first, the platform
 * managers follow one after another, and the game manager's full Init comes last. Load times are
 * reported to analytics along the way, from a counter that also follows application pauses.
 */
#include "game/Launcher.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LauncherDefine.h"
#include "engine/object/ComponentFactory.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"
#include "platform/ids/DravikMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "platform/privacy/PrivacyPolicyMgr.h"
#include "platform/push/PushMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Launcher);

namespace {
using Step = AnalyzeMgr::PerfMonitor::StepEnum;

// Falls back to a default DateTime when the game manager or its environment data is absent, so
// call it after GameMgr::Create.
engine::DateTime InstallTime() {
    EnvDataMgr* env = GameMgr::Inst ? GameMgr::Inst->EnvDataMgr() : nullptr;
    return env ? env->InstallTime : engine::DateTime();
}
}  // namespace

void Launcher::Awake() {
    D::IsDebug = true;
    engine::Log::SetEnabled(true);
    engine::Log::SetMinLevel(engine::LogLevel::Warning);  // information stays quiet
}

void Launcher::Start() {
    StartRoutine(StartUp());
}

void Launcher::OnApplicationPause(bool paused) {
    LauncherDefine::PauseTimeThread(paused);
}

engine::Routine Launcher::StartUp() {
    DeviceDefine::Init();
    PrivacyPolicyMgr::QueryGeography();
    // GameApp::Boot sets Context only after AddComponent returns, so Awake cannot rely on it.
    GameMgr* gm = Context ? GameMgr::Create(*Context) : GameMgr::Create();
    engine::Routine preInit = gm->PreInit();
    co_await preInit;

    // Counting begins after PreInit, which is why the first step reports a literal 0.
    LauncherDefine::StarTimeThread();
    AnalyzeMgr::SendPerfMonitor(0, Step::StepStart);
    LauncherDefine::Init();
    NelvarMgr::Create(false);
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepNelvar);
    co_await engine::NextFrame();

    AnalyzeMgr::Create();
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepAnalyze);
    co_await engine::NextFrame();

    AbTestMgr::Create(false);
    engine::Routine groups = AbTestMgr::Inst->InitSuccess();
    // The ad manager and those after it are created only once this wait ends.
    co_await groups;

    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepAbtest);
    AdMgr::Create(false, InstallTime());
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepAdsdk);
    DravikMgr::Create(false, InstallTime());
    co_await engine::NextFrame();

    AdTrackerMgr::Create();
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepAdtracker);
    co_await engine::NextFrame();

    // Missing settings data counts as push off.
    PushMgr::Create(false, gm->SettingsDataMgr() && gm->SettingsDataMgr()->IsPushOn(), gm->Context());
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepPush);
    co_await engine::NextFrame();

    co_await engine::NextFrame();

    engine::Routine init = gm->Init();
    co_await init;
    // A quit before this point leaves the counter to GameApp::Shutdown, which stops it too.
    LauncherDefine::StopTimeThread();
    _finished = true;
}

}  // namespace game
