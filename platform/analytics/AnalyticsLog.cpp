/*
 * Puts the package prefix before each message; Info stays silent unless debug is on, while Error
 * doesn't check the flag.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <string>

#include "engine/base/Log.h"

namespace game::Platform::Analyze {

void AnalyticsLog::Info(std::string_view message) {
    if (_isDebug) engine::Log::Info(std::string(Prefix) + std::string(message));
}

void AnalyticsLog::Error(std::string_view message) {
    engine::Log::Error(std::string(Prefix) + std::string(message));
}

}  // namespace game::Platform::Analyze
