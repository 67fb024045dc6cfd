#pragma once
// Boots the game's first scene inside a host: the desktop device, the camera and root canvas, the launcher.
#include <memory>
#include <string>

#include "core/GameContext.h"
#include "engine/host/Host.h"
#include "engine/native/DesktopDevice.h"
#include "meta/butterfly/ButterflyActivityService.h"
#include "meta/SettingsHandler.h"
#include "meta/puppy/PuppyHandler.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "platform/ads/LevelEndInterstitial.h"
#include "ui/shell/UIPages.h"

namespace game {

class GameApp final : public engine::HostApp {
public:
    // The game's data folder with its settings and the save secret; without them the game would start a
    // fresh player over the real saves, so it does not start at all.
    // The save folder too: one the game cannot write, or whose saves another StoreSecret wrote, is refused
    // before anything in it changes.
    bool CanStart(std::string* problem) override;
    // False when the run's last save did not reach disk.
    bool EndedWell(std::string* problem) override;
    void Boot(engine::Player& player) override;
    void Shutdown(engine::Player& player) override;

    // The one place the game's services are wired: the context every manager, flow and page is handed (the
    // pages, the save, the ad side, analytics, the sound) and the start of play from the loading page. The
    // slots of subsystems still to come stay null.
    void InstallServices();
    GameContext& Context() { return _context; }
    // The desktop device of the run (its settings can change while the game runs, as a phone's do).
    engine::native::DesktopDevice* Device() { return _device.get(); }

private:
    // The save goes through the game manager of the run, made later by the launcher.
    struct GameMgrSave final : GameSave {
        void SaveGame() override;
    };

    std::unique_ptr<engine::native::DesktopDevice> _device;
    GameContext _context;
    LevelEndAds _ads;
    UIMgrPages _pages;
    GameMgrSave _save;
    ButterflyActivityService _butterfly;
    SettingsPushSwitch _push;
    PuppyRewardSchedule _puppyReward;
    GameDictionaryService _dictionary;
};

}  // namespace game
