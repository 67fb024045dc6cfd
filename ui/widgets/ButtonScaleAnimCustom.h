#pragma once
// The game's press feedback: a button that grows to 1.1 of its rest scale while pressed and springs back
// in 0.1 s when released; on a node without a button it does nothing.
#include "ui/framework/ButtonScaleAnim.h"

namespace game {

class ButtonScaleAnimCustom : public ButtonScaleAnim {
    ENGINE_COMPONENT(ButtonScaleAnimCustom)
public:
    ButtonScaleAnimCustom() {
        scaleX = scaleY = 1.1f;
        _releaseDuration = 0.1f;
        _inertWithoutButton = true;
    }
};

}  // namespace game
