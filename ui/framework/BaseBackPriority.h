#pragma once
// Back-key priorities of pages: a page of a higher key stays above every page of a lower one on the back
// stack. The framework declares no values.
#include "ui/framework/EnumBaseType.h"

namespace game {

class BaseBackPriority : public EnumBaseType<BaseBackPriority> {
protected:
    using EnumBaseType::EnumBaseType;
};

}  // namespace game
