#pragma once
// The other platform's tracking-dialog package forwards its SDK's events through these listeners. The
// game registers none.
#include <functional>
#include <string>

#include "platform/analytics/GameAnalytics.h"

namespace game {

class ATTEventHelper {
public:
    using EventListener =
        std::function<void(const std::string& name, const Platform::Analyze::AnalyticsParams& bundle)>;
    using UserPropertyListener = std::function<void(const std::string& name, const std::string& value)>;
    static inline EventListener OnEvent;
    static inline UserPropertyListener OnUserProperty;
};

}  // namespace game
