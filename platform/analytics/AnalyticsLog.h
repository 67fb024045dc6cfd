#pragma once
// The analytics package's own log lines: information only in debug, errors always.
#include <string_view>

namespace game::Platform::Analyze {

class AnalyticsLog {
public:
    static constexpr std::string_view Prefix = "[PelloxAnalytics] ";
    static void SetDebug(bool isDebug) { _isDebug = isDebug; }
    static bool IsDebug() { return _isDebug; }
    static void Info(std::string_view message);
    static void Error(std::string_view message);

private:
    static inline bool _isDebug = false;
};

}  // namespace game::Platform::Analyze
