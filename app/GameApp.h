#pragma once
// Boots the game's first scene inside a host.
#include "engine/host/Host.h"

namespace game {

class GameApp final : public engine::HostApp {
public:
    void Boot(engine::Player& player) override;
};

}  // namespace game
