#pragma once
// The analytics package's scene object: it takes the SDK's attribution messages and runs actions queued
// for the main thread, once a frame. Nothing in the game queues any today; any thread may.
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game::Platform::Analyze {

class AnalyticsEngineHelper : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(AnalyticsEngineHelper)
public:
    static constexpr const char* ObjectName = "AnalyticsEngineHelper";

    // Made once, on the running player's scene; null without one.
    static AnalyticsEngineHelper* Create();
    static AnalyticsEngineHelper* Get() { return _instance; }
    static void RunOnMainThread(std::function<void()> action);
    // Runs what is queued, and what those actions queue, until the queue is empty; an action that throws
    // ends the pass (logged) and the rest waits for the next one.
    static void RunQueued();
    static size_t QueuedCount();
    static void ResetForTests();

    void Update() override { RunQueued(); }
    void OnDestroy() override;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;

private:
    static std::recursive_mutex& Lock();
    static std::deque<std::function<void()>>& Queue();
    static inline AnalyticsEngineHelper* _instance = nullptr;
};

}  // namespace game::Platform::Analyze
