/*
 * Brings the game up in two coroutines, then ticks, saves, reloads and takes it down. PreInit has
 * to run before Init, since it makes the data, bundle and UI managers that Init and PreLoad use
 * without checking. PreLoad loads bundles, config and data, runs the privacy steps, asks for the
 * pages and ends in BeginGame, which picks the first screen. Init sets _initialized near its end,
 * and until then Update and SaveGame do nothing.
 */
#include "core/GameMgr.h"

#include "core/D.h"
#include "core/LauncherDefine.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/bundles/BundleManager.h"
#include "core/sound/SoundMgr.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "meta/CommonHandler.h"
#include "meta/home/HomeArg.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/device/DeviceDefine.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "platform/privacy/PrivacyPolicyMgr.h"
#include "platform/push/PushMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameMgr);

namespace {
using Step = AnalyzeMgr::PerfMonitor::StepEnum;
}

// The first manager wins: with one in place the passed context is ignored. Null comes back when
// there is no current player.
GameMgr* GameMgr::Create(GameContext& context) {
    if (Inst) {
        D::Error("[GameManager]Can't create duplicated GameManager instances!");
        return Inst;
    }
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    Inst = player->GetScene().CreateNode(ObjectName)->AddComponent<GameMgr>();
    Inst->_context = &context;
    return Inst;
}

// With a manager already made, the other overload logs the duplicate. Otherwise the manager takes
// over the new context; moving the unique_ptr leaves the GameContext at its address, so _context
// stays valid.
GameMgr* GameMgr::Create() {
    if (Inst) return Create(Inst->Context());
    auto own = std::make_unique<GameContext>();
    GameMgr* gm = Create(*own);
    if (!gm) return nullptr;
    own->Save.Set(gm);
    gm->_ownContext = std::move(own);
    return gm;
}

engine::Routine GameMgr::PreInit() {
    NetTimeMgr = NetTimeMgr::Create();
    NetTimeMgr->Init();
    BundleMgr = BundleManager::Create(GetNode());
    StoreMgr = std::make_unique<::game::StoreMgr>();
    StoreMgr->Init();
    DataMgr = std::make_unique<::game::DataMgr>(*_context);
    DataMgr->PreInit();
    LocaleMgr::Init();
    UIMgr = UIMgr::Create(GetNode());
    UIMgr->OpenPage(UIType::Loading);
    SoundMgr = SoundMgr::Create(GetNode());
    // The settings live in DataMgr, so the saved music and sound choices can be applied only after
    // its PreInit; without a settings manager neither switch is touched.
    if (::game::SettingsDataMgr* settings = SettingsDataMgr()) {
        SoundMgr->SwitchMusic(settings->IsMusic());
        SoundMgr->SwitchSound(settings->IsSound());
    }
    engine::WaitSeconds second(1.0);
    co_await second;
    Messager::Dispatch<>(MessageCmd::StartLoading);
    DeviceDefine::HideSplash(static_cast<int>(LauncherDefine::AndroidTransitionTime * 1000));
    // The raised count reaches the file with the first save after start-up.
    CommonHandler::DoUpdateTotalAppStart();
}

engine::Routine GameMgr::Init() {
    AIHelpMgr::Create();
    AIHelpMgr::Inst->TryGameBeginInit();
    co_await engine::NextFrame();
    engine::Routine preload = PreLoad();
    co_await preload;
    if (AdMgr::Inst) {
        AdMgr::Inst->SetRewardAllowed(true);
        AdMgr::Inst->SetInterAllowed(true);
        AdMgr::Inst->SetBannerAllowed(true);
    }
    // The player may have changed the permission in the system settings since the last run.
    _context->Push->CheckAndUpdatePush();
    AnalyzeMgr::SendUserRecord();
    LauncherDefine::StopTimeThread();
    // Opens the gate for ticks and saves; set earlier, it would let SaveGame write the store while
    // PreLoad was still at work on the data.
    _initialized = true;
}

engine::Routine GameMgr::PreLoad() {
    engine::Routine bundles = BundleMgr->Init(EBundleRuntimeEnv::Release);
    co_await bundles;

    ConfigMgr = std::make_unique<::game::ConfigMgr>();
    ConfigMgr->Init(true);
    DataMgr->Init();
    Messager::Dispatch<>(MessageCmd::DataMgrReady);
    if (::game::EnvDataMgr* env = EnvDataMgr()) {
        env->InitCrossDay();
        env->CheckLiveDay();
    }
    co_await engine::NextFrame();

    VibrateMgr = std::make_unique<::game::VibrateMgr>();
    VibrateMgr->Init(SettingsDataMgr() && SettingsDataMgr()->IsVibrate());
    PfxMgr = PfxMgr::Create(GetNode());
    if (AdTrackerMgr::Inst) {
        engine::Routine att = AdTrackerMgr::Inst->TryShowAttGuide();
        co_await att;
    }
    engine::Routine privacy = PrivacyPolicyMgr::CheckCustomPolicy();
    co_await privacy;
    AnalyzeMgr::SendPerfMonitor(LauncherDefine::LoadTime(), Step::StepPrivacypolicy);
    co_await engine::NextFrame();

    engine::Routine pages = LoadPages();
    co_await pages;

    DeepLinkingMgr::Create();
    BeginGame();
}

// Reports progress from 0.91 to 1.0 and yields a frame after 0.92, 0.94, 0.96 and 0.98, so the
// screen can be redrawn between page requests.
engine::Routine GameMgr::LoadPages() {
    Messager::Dispatch<float>(MessageCmd::Loading, 0.91f);
    UIMgr->OpenPage(UIType::Background);
    UIMgr->GetPage(UIType::MainPlay);
    Messager::Dispatch<float>(MessageCmd::Loading, 0.92f);
    co_await engine::NextFrame();
    UIMgr->GetPage(UIType::Home);
    Messager::Dispatch<float>(MessageCmd::Loading, 0.94f);
    co_await engine::NextFrame();
    UIMgr->OpenPage(UIType::Top);
    Messager::Dispatch<float>(MessageCmd::Loading, 0.96f);
    co_await engine::NextFrame();
    if (PushMgr::Inst) PushMgr::Inst->TryShowPushPermission();
    Messager::Dispatch<float>(MessageCmd::Loading, 0.98f);
    co_await engine::NextFrame();
    Messager::Dispatch<float>(MessageCmd::Loading, 1.0f);
    // A missing CommonDataMgr counts as still loading, so the wait goes on until the manager
    // exists and reports the end.
    engine::WaitUntil loaded([this] { return DataMgr->CommonDataMgr && DataMgr->CommonDataMgr->IsLoadingEnd(); });
    co_await loaded;
}

void GameMgr::BeginGame() {
    MainPlayDataMgr* play = DataMgr ? DataMgr->MainPlayDataMgr.get() : nullptr;
    // A new player goes straight into a level, but only when StartMainPlayFromLoading has been
    // installed; with the hook unset, the same player gets the home page.
    if (play && play->IsNewBieState() && StartMainPlayFromLoading) {
        if (PushMgr::Inst) PushMgr::Inst->ScheduleAllNotify(true);
        StartMainPlayFromLoading();
        AnalyzeMgr::SendGameScrShow(AnalyzeMgr::GameScrShow::ScrNameEnum::ScrNameMgScr,
                                    AnalyzeMgr::GameScrShow::SourceEnum::SourceHomeScr);
        return;
    }
    OpenHomePage();
}

void GameMgr::OpenHomePage() {
    Messager::Dispatch<>(MessageCmd::ShowOpeningTransition);
    UIMgr->SetInputActive(false);
    // The home page opens in this callback, so it is not yet open when OpenHomePage returns. The
    // same call brings back the input switched off above.
    UIMgr->DelaySetInputActive(true, 2.14f, [this] {
        DataMgr->HomeViewMgr->TryOpenHomeNavigation();
        AnalyzeMgr::SendScrShow(AnalyzeMgr::ScrShow::ScrNameEnum::ScrNameHomeScr,
                                AnalyzeMgr::ScrShow::SourceEnum::SourceAppStart);
        DataMgr->HomeViewMgr->OpenHome(HomeType::Home, std::make_shared<HomeArg>(UIType::Loading));
    });
}

void GameMgr::SaveGame() {
    if (!_initialized || !StoreMgr) return;
    StoreMgr->Save();
}

void GameMgr::Update() {
    if (!_initialized) return;
    engine::Player* player = GetPlayer();
    // Cleared before the tick, so OnUpdate listeners already see the pause lifted in the frame of
    // the press.
    if (player && player->Input().AnyPressedThisFrame() && IsLogicPause) IsLogicPause = false;
    EventTick(engine::Time::DeltaTime());
    AIHelpMgr::Update();
    TimerEvent::Update();
}

// From 0.9, a frame of 0.3 gives 1.2: the answer is true and 0.2 stays in time. Keeping the
// remainder, instead of zeroing it, stops the seconds from drifting.
bool GameMgr::AccumulateSecond(float& time, float deltaTime) {
    time += deltaTime;
    if (time < 1.0f) return false;
    time -= 1.0f;
    return true;
}

void GameMgr::EventTick(float deltaTime) {
    if (AccumulateSecond(_time, deltaTime)) Messager::Dispatch<>(MessageCmd::OnSecondUpdate);
    Messager::Dispatch<>(MessageCmd::OnUpdate);
}

void GameMgr::OnApplicationPause(bool paused) {
    // The slot flag must name the newest slot on disk even when nothing new was written.
    StoreMgr::FlushPrefs();
    if (!_initialized) return;
    if (PushMgr::Inst) PushMgr::Inst->DoApplicationPause(paused);
    if (paused) {
        SaveGame();
    } else {
        if (::game::EnvDataMgr* env = EnvDataMgr()) env->CheckCrossDay();
        if (DeepLinkingMgr::Inst) DeepLinkingMgr::Inst->OnApplicationEnter();
    }
}

void GameMgr::OnApplicationQuit() {
    // Saving comes before the flush, so preference changes made by the save are flushed too.
    if (_initialized) SaveGame();
    StoreMgr::FlushPrefs();
}

// Needs a finished PreInit. The store, config, bundle, time, sound and vibration managers are
// kept, and _initialized is left as it is, so after a normal start-up the ticks go on across the
// awaits here.
engine::Routine GameMgr::ReloadGame() {
    LocaleMgr::Release();
    if (PfxMgr) PfxMgr->Release();
    PfxMgr = nullptr;
    if (UIMgr) UIMgr->Release();
    if (DataMgr) DataMgr->Release();
    // The new DataMgr is built before the assignment destroys the old one, so both exist for a
    // moment; that is why the old one is released first.
    DataMgr = std::make_unique<::game::DataMgr>(*_context);
    DataMgr->PreInit();
    DataMgr->Init();
    LocaleMgr::Init();
    UIMgr = UIMgr::Create(GetNode());
    PfxMgr = PfxMgr::Create(GetNode());
    UIMgr->OpenPage(UIType::Loading);
    // The new loading page fills its bar only once told to, as at start-up; without it the wait for
    // the end of loading below never ends.
    Messager::Dispatch<>(MessageCmd::StartLoading);
    co_await engine::NextFrame();
    engine::Routine pages = LoadPages();
    co_await pages;
    BeginGame();
}

void GameMgr::Release() {
    if (VibrateMgr) VibrateMgr->Release();
    if (PfxMgr) PfxMgr->Release();
    PfxMgr = nullptr;
    if (UIMgr) UIMgr->Release();
    UIMgr = nullptr;
    if (ConfigMgr) ConfigMgr->Release();
    LocaleMgr::Release();
    if (DataMgr) DataMgr->Release();
    if (StoreMgr) StoreMgr->Release();
    if (BundleMgr) BundleMgr->Destroy();
    BundleMgr = nullptr;
    if (NetTimeMgr) NetTimeMgr->Release();
    NetTimeMgr.reset();
    // Cleared before the node is destroyed, so OnDestroy finds that Inst is no longer this object
    // and leaves it alone.
    Inst = nullptr;
    GetNode()->Destroy();
}

void GameMgr::OnDestroy() {
    // Keeps the late destruction of an old manager from clearing Inst when a newer one has taken
    // its place.
    if (Inst != this) return;
    Inst = nullptr;
}

}  // namespace game
