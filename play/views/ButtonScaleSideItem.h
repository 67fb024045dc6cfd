#pragma once
// The press feedback of a side-bar button: it grows to (scaleX, scaleY) of its rest scale while pressed and
// springs back over 0.1 s when released or left.
#include "ui/framework/ButtonScaleAnim.h"

namespace game {

class ButtonScaleSideItem : public ButtonScaleAnim {
    ENGINE_COMPONENT(ButtonScaleSideItem)
public:
    ButtonScaleSideItem() {
        scaleX = 1.1f;
        scaleY = 1.1f;
        _releaseDuration = 0.1f;
    }
};

}  // namespace game
