#pragma once
// How an open request is handled: None refuses it, Default opens now, Queue shows one queued page at a time.
#include "ui/framework/EnumBaseType.h"

namespace game {

class BaseUIPolicy : public EnumBaseType<BaseUIPolicy> {
public:
    static const BaseUIPolicy &None, &Default, &Queue;

private:
    friend struct BaseUIPolicyValues;
    using EnumBaseType::EnumBaseType;
};

}  // namespace game
