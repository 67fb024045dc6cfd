#pragma once
// Drawing layers: the framework's root family has no values of its own.
#include "ui/framework/EnumBaseType.h"

namespace game {

class BaseUILayer : public EnumBaseType<BaseUILayer> {
protected:
    using EnumBaseType::EnumBaseType;
};

}  // namespace game
