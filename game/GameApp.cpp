#include "game/GameApp.h"

#include <unistd.h>

#include "core/AppVersion.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/LauncherDefine.h"
#include "core/LocaleMgr.h"
#include "core/TimerEvent.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreMgr.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/loop/Clock.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "engine/native/NativeBridge.h"
#include "engine/net/Reachability.h"
#include "engine/object/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "game/Launcher.h"
#include "journey/JourneyHandler.h"
#include "meta/pages/LoadingInterArg.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/analytics/CrashReports.h"
#include "platform/device/DeviceDefine.h"
#include "play/main/MainPlayHandler.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

void GameApp::GameMgrSave::SaveGame() {
    if (GameMgr::Inst) GameMgr::Inst->SaveGame();
}

void GameApp::InstallServices() {
    // What the play flows ask of start-up, the ad policy and analytics, plugged in here because
    // those pieces do not know one another.
    GameMgr::StartMainPlayFromLoading = &MainPlayHandler::StartFromLoading;
    LevelEndAds& ads = _ads;
    ads.IsCanShowInterstitial = [](int levelOffset) {
        return AdMgr::Inst && AdMgr::Inst->IsCanShowInterstitial(levelOffset);
    };
    ads.RefreshShowId = [](const std::string& position) {
        if (AdMgr::Inst) AdMgr::Inst->RefreshShowId(position);
    };
    ads.IsReady = [](const std::string& placement, const std::string& position, std::function<void(bool)> done) {
        if (AdMgr::Inst)
            AdMgr::Inst->IsReady(placement, position, std::move(done));
        else if (done)
            done(false);
    };
    ads.UpdateLevelCount = [] {
        if (AdMgr::Inst) AdMgr::Inst->UpdateLevelCount();
    };
    // A ready interstitial is shown by the interstitial loading page, which asks the ad manager after a moment.
    ads.OpenLoadingInter = [](std::function<void(AdShowType)> callback, const std::string& position) {
        if (UIMgr::Inst)
            UIMgr::Inst->OpenPage(UIType::LoadingInter,
                                  std::make_shared<LoadingInterArg>(std::move(callback), position));
        else if (callback)
            callback(AdShowType::None);
    };
    // Both level ends ask the same ad side.
    _context.Ads = &_ads;
    _context.Pages = &_pages;
    _context.Save.Set(&_save);
    // Both level flows ask the butterfly rules for their chrysalises.
    _context.Butterfly.Set(&_butterfly);
    _context.Chrysalis.Set(&_butterfly);
    _context.Push.Set(&_push);
    // The reminders ask the puppy when its next reward falls due.
    _context.PuppyReward.Set(&_puppyReward);
    _context.Dictionary.Set(&_dictionary);
}

bool GameApp::CanStart(std::string* problem) {
    const std::string data = engine::Paths::StreamingAssetsPath();
    const std::string hint = "; --data-dir must name the folder that holds settings.json and AssetBundle/";
    std::string error;
    if (!GameSettings::Load(engine::Paths::Join(data, "settings.json"), &error)) {
        *problem = "wordsearch: cannot start: no game data in " + data + " (" + engine::Log::Escape(error) + ")" + hint;
        return false;
    }
    if (GameSettings::GetString("StoreSecret").empty()) {
        *problem = "wordsearch: cannot start: " + data +
                   "/settings.json has no StoreSecret, and without it the saved game cannot be read";
        return false;
    }
    if (!engine::Files::Exists(engine::Paths::Join(data, "AssetBundle/manifest.json"))) {
        *problem = "wordsearch: cannot start: no game data in " + data + " (no AssetBundle/manifest.json)" + hint;
        return false;
    }
    // A game that cannot save would lose every level played; say so before anything is played.
    const std::string save = engine::Paths::PersistentDataPath();
    const std::string store = engine::Paths::Join(save, StoreFile::StoreKey);
    for (const std::string& folder : {save, store}) {
        if (folder == store && !engine::Files::Exists(store)) break;  // made by the first save
        if (!engine::Files::CheckWritableFolder(folder, &error)) {
            *problem = "wordsearch: cannot start: the save folder " + folder + " cannot be used: " + error +
                       "; --save-dir must name a folder the game can write";
            return false;
        }
    }
    if (!StoreMgr::CheckSecret(GameSettings::GetString("StoreSecret"), &error)) {
        *problem = "wordsearch: cannot start: " + error + "; put back the settings it was saved with, or use " +
                   "another --save-dir (nothing was changed)";
        return false;
    }
    return true;
}

bool GameApp::EndedWell(std::string* problem) {
    const ::game::StoreMgr* store = GameMgr::Inst ? GameMgr::Inst->StoreMgr.get() : nullptr;
    if (!store || !store->LastSaveFailed()) return true;
    *problem = "wordsearch: the game could not be saved in " + engine::Paths::PersistentDataPath() + " (" +
               engine::Log::Escape(store->LastSaveError()) + "); what was played since the last save is lost";
    return false;
}

void GameApp::Boot(engine::Player& player) {
    // The phone's side: answers from the device settings, every call and event logged in the save folder.
    engine::Files::EnsureDirectory(engine::Paths::PersistentDataPath());
    engine::native::DeviceLog::Open(engine::Paths::Join(engine::Paths::PersistentDataPath(), "device-log.jsonl"));
    engine::native::DeviceLog::Run({{"version", AppVersion::CurrentText()},
                                    {"saveDir", engine::Paths::PersistentDataPath()},
                                    {"dataDir", engine::Paths::StreamingAssetsPath()},
                                    {"started", engine::Clock::Now().ToIsoString()},
                                    {"pid", static_cast<long long>(getpid())}});
    _device = std::make_unique<engine::native::DesktopDevice>();
    _device->LoadSettings();
    engine::native::RegisterDesktopSdks(*_device);
    engine::native::NativeBridge::Attach(player, _device.get());
    engine::Reachability::SetFromDeviceSettings(_device->Settings());
    // The desktop may point the outside services at the loopback stand-ins (tools/wordservice).
    if (auto hosts = _device->Settings().find("hosts"); hosts != _device->Settings().end() && hosts->is_object())
        for (const char* key : {"DictionaryHost", "TextToSpeechHost", "GoogleApiKey"})
            if (auto value = hosts->find(key); value != hosts->end() && value->is_string())
                GameSettings::Override(key, *value);
    LocaleMgr::SetCountrySource([] { return DeviceDefine::GetCountry(); });
    InstallServices();

    // The first scene: camera, root canvas, event system and the launcher.
    engine::Scene& scene = player.GetScene();
    scene.CreateNode("Main Camera")->AddComponent<engine::Camera>();
    engine::Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    scene.CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
    scene.CreateNode("Launcher")->AddComponent<Launcher>()->Context = &_context;
}

void GameApp::Shutdown(engine::Player& /*player*/) {
    // A quit before start-up finished leaves the load-time counter running.
    LauncherDefine::StopTimeThread();
    CrashReports::WaitForChecks();  // an SDK thread may still be calling the device
    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
    _device.reset();
    // A game started again in this process begins clean: no timer of this one fires in it (a level end's
    // wait on the ad side would end the next level) and neither play mode is still ending.
    TimerEvent::Clear();
    MainPlayHandler::Reset();
    JourneyHandler::Reset();
}

}  // namespace game
