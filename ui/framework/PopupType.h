#pragma once
// The game's four animation kinds: values of the framework's popup family.
#include "ui/framework/BasePopupType.h"

namespace game {

class PopupType {
public:
    static const BasePopupType &Full, &Part, &Anim, &GuideAnim;
};

}  // namespace game
