/*
 * Creates the three open policies once, in a holder that is never deleted; the public references
 * share that set because policies compare by address.
 */
#include "ui/framework/BaseUIPolicy.h"

namespace game {

struct BaseUIPolicyValues {
    BaseUIPolicy None{0, "None"}, Default{1, "Default"}, Queue{2, "Queue"};

    static BaseUIPolicyValues& Get() {
        static BaseUIPolicyValues* values = new BaseUIPolicyValues();
        return *values;
    }
};

const BaseUIPolicy& BaseUIPolicy::None = BaseUIPolicyValues::Get().None;
const BaseUIPolicy& BaseUIPolicy::Default = BaseUIPolicyValues::Get().Default;
const BaseUIPolicy& BaseUIPolicy::Queue = BaseUIPolicyValues::Get().Queue;

}  // namespace game
