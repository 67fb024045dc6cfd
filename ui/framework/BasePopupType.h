#pragma once
// Show and hide animation kinds of a page. The game adds its own kinds to this family (PopupType): they
// compare by identity, so the game's Full and the framework's Scale stay different though both have key 3.
#include "ui/framework/EnumBaseType.h"

namespace game {

class BasePopupType : public EnumBaseType<BasePopupType> {
public:
    static const BasePopupType &None, &Up, &Down, &Scale;

private:
    friend struct BasePopupTypeValues;
    friend struct PopupTypeValues;
    using EnumBaseType::EnumBaseType;
};

}  // namespace game
