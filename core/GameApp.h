#pragma once
// Boots the game's first scene inside a host: the desktop device, the camera and root canvas, the launcher.
#include <memory>

#include "engine/host/Host.h"
#include "engine/native/DesktopDevice.h"

namespace game {

class GameApp final : public engine::HostApp {
public:
    void Boot(engine::Player& player) override;
    void Shutdown(engine::Player& player) override;

    // The links between subsystems that the game's boot makes (play flows, ads, analytics).
    static void InstallServices();

private:
    std::unique_ptr<engine::native::DesktopDevice> _device;
};

}  // namespace game
