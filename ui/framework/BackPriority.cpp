/*
 * Builds the priority objects once, on first use, and never frees them, so the references and any
 * stored pointers stay valid.
 */
#include "ui/framework/BackPriority.h"

namespace game {

struct BackPriorityValues {
    BackPriority Normal{0, "Normal"}, Top{1, "Top"};

    static BackPriorityValues& Get() {
        static BackPriorityValues* values = new BackPriorityValues();
        return *values;
    }
};

const BackPriority& BackPriority::Normal = BackPriorityValues::Get().Normal;
const BackPriority& BackPriority::Top = BackPriorityValues::Get().Top;

}  // namespace game
