#pragma once
// Boots the game's first scene inside a host: the desktop device, the camera and root canvas, the launcher.
#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "engine/native/DesktopDevice.h"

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

    // The links between subsystems that the game's boot makes (play flows, ads, analytics).
    static void InstallServices();

private:
    std::unique_ptr<engine::native::DesktopDevice> _device;
};

}  // namespace game
