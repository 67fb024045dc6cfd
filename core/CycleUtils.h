#pragma once
// Shared waits for routines, made once, so that a routine awaits one of these instead of a new object:
//   co_await CycleUtils::WFS1x;
// The seconds are scaled game time.
#include "engine/loop/Routine.h"

namespace game {

class CycleUtils {
public:
    static inline engine::WaitEndOfFrame EndOfFrame{};
    static inline engine::WaitSeconds WFSDot01x{0.01};
    static inline engine::WaitSeconds WFSDot05x{0.05};
    static inline engine::WaitSeconds WFSDot1x{0.1};
    static inline engine::WaitSeconds WFSDot2x{0.2};
    static inline engine::WaitSeconds WFSDot3x{0.3};
    static inline engine::WaitSeconds WFSDot4x{0.4};
    static inline engine::WaitSeconds WFSDot5x{0.5};
    static inline engine::WaitSeconds WFSDot6x{0.6};
    static inline engine::WaitSeconds WFSDot7x{0.7};
    static inline engine::WaitSeconds WFSDot8x{0.8};
    static inline engine::WaitSeconds WFSDot9x{0.9};
    static inline engine::WaitSeconds WFS1x{1};
    static inline engine::WaitSeconds WFS2x{2};
    static inline engine::WaitSeconds WFS3x{3};
    static inline engine::WaitSeconds WFS4x{4};
    static inline engine::WaitSeconds WFS5x{5};
    static inline engine::WaitSeconds WFS6x{6};
    static inline engine::WaitSeconds WFS7x{7};
    static inline engine::WaitSeconds WFS8x{8};
    static inline engine::WaitSeconds WFS9x{9};
    static inline engine::WaitSeconds WFS10x{10};
    static inline engine::WaitSeconds WFS28x{28};
};

}  // namespace game
