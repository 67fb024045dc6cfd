#pragma once
// Page ids: the framework's root family. None stands for "no page" (the queue holder when the queue is free).
#include "ui/framework/EnumBaseType.h"

namespace game {

class BaseUIType : public EnumBaseType<BaseUIType> {
public:
    static const BaseUIType& None();

protected:
    using EnumBaseType::EnumBaseType;
    friend struct UITypeValues;
};

}  // namespace game
