/*
 * Forwards crash-report calls to a native class by name and hands the dependency check's result to
 * a completion on a worker thread. The native check itself runs on the caller's thread, before the
 * worker starts. Workers are collected in one mutex-guarded list and stay there until
 * WaitForChecks, or the list's own destruction, joins them.
 */
#include "platform/analytics/CrashReports.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/native/NativeBridge.h"

namespace game {
namespace {

using engine::native::NativeBridge;

struct Completions {
    std::mutex mutex;
    std::vector<std::thread> threads;
    // Takes the list out under the lock but joins after releasing it, so a completion that starts
    // another check can still add its thread. Joining under the lock would deadlock there. Threads
    // added after the swap wait for the next call.
    void JoinAll() {
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex);
            done.swap(threads);
        }
        for (auto& t : done)
            if (t.joinable()) t.join();
    }
    // Destroying a std::thread that is still joinable terminates the process, so leftovers are
    // joined first.
    ~Completions() { JoinAll(); }
};

Completions& Pending() {
    static Completions completions;
    return completions;
}

}  // namespace

void CrashReports::CheckAndFixDependenciesAsync(std::function<void(int status)> completion) {
    // The fallback of -1 differs from DependencyStatusAvailable (0), so an unreadable answer does
    // not pass for success.
    int status = static_cast<int>(
        engine::native::AsInteger(NativeBridge::CallStatic(NativeClass, "checkAndFixDependencies"), -1));
    std::thread worker([status, completion = std::move(completion)] {
        if (completion) completion(status);
    });
    std::lock_guard lock(Pending().mutex);
    Pending().threads.push_back(std::move(worker));
}

void CrashReports::WaitForChecks() {
    Pending().JoinAll();
}

std::string CrashReports::DefaultAppName() {
    return engine::native::AsString(NativeBridge::CallStatic(NativeClass, "getDefaultAppName"));
}

void CrashReports::SetUserId(const std::string& id) {
    NativeBridge::CallStatic(NativeClass, "setUserId", {id});
}

void CrashReports::LogException(const std::string& message) {
    NativeBridge::CallStatic(NativeClass, "logException", {message});
}

}  // namespace game
