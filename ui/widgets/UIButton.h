#pragma once
// The game's button: every bound button of the game's views is one. It adds nothing to the engine's
// button; clicks are wired through ButtonExtension::AddListener (click sound, short input lock).
#include "engine/ui/Selectable.h"

namespace game {

class UIButton : public engine::Button {
    ENGINE_COMPONENT(UIButton)
};

}  // namespace game
