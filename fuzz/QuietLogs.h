// Every fuzz target formats its error lines (that code runs too) but prints none of them.
#pragma once

#include "core/D.h"
#include "engine/base/Log.h"

namespace fuzz {

inline void QuietLogsOnce() {
    static const bool ready = [] {
        game::D::IsDebug = true;
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
}

}  // namespace fuzz
