#pragma once
// The crash-report SDK, as the game uses it: a dependency check whose completion runs on the SDK's own
// thread, the default app's name, the user id and non-fatal reports. Our own thin interface over the
// native class.
#include <functional>
#include <string>

namespace game {

class CrashReports {
public:
    static constexpr const char* NativeClass = "sdk.crash.CrashReports";
    // The check's status when everything the SDK needs is there.
    static constexpr int DependencyStatusAvailable = 0;

    // Asks for the check now; `completion` gets its status on another thread, as the SDK's task would.
    static void CheckAndFixDependenciesAsync(std::function<void(int status)> completion);
    // Waits for every completion started so far (shutdown and tests).
    static void WaitForChecks();

    static std::string DefaultAppName();
    static void SetUserId(const std::string& id);
    // A non-fatal report.
    static void LogException(const std::string& message);
};

}  // namespace game
