/*
 * Connects the SDK's threads and messages to the game loop through one scene component. Any thread
 * can add work to a static queue, which Update drains each frame, while native messages go by
 * method name to AFConversionDataListener. The queue exists apart from the component, so actions
 * queued before Create wait for it.
 */
#include "platform/analytics/AnalyticsEngineHelper.h"

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "platform/analytics/AFConversionDataListener.h"

namespace game::Platform::Analyze {

ENGINE_REGISTER_COMPONENT(AnalyticsEngineHelper);

std::recursive_mutex& AnalyticsEngineHelper::Lock() {
    // Recursive: an action run under the lock may queue another, which then runs in the same pass.
    static std::recursive_mutex lock;
    return lock;
}

std::deque<std::function<void()>>& AnalyticsEngineHelper::Queue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}

AnalyticsEngineHelper* AnalyticsEngineHelper::Create() {
    if (_instance) return _instance;
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    _instance = player->GetScene().CreateNode(ObjectName)->AddComponent<AnalyticsEngineHelper>();
    return _instance;
}

void AnalyticsEngineHelper::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying another component of this
    // type leaves it in place.
    if (_instance == this) _instance = nullptr;
}

void AnalyticsEngineHelper::RunOnMainThread(std::function<void()> action) {
    std::lock_guard lock(Lock());
    Queue().push_back(std::move(action));
}

void AnalyticsEngineHelper::RunQueued() {
    // Held for the whole pass, so other threads that queue work wait until the running actions
    // finish.
    std::lock_guard lock(Lock());
    auto& queue = Queue();
    while (!queue.empty()) {
        // Taken off the queue before it runs, so an action that throws isn't repeated next frame
        // and one that queues more can't disturb its own entry.
        std::function<void()> action = std::move(queue.front());
        queue.pop_front();
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[AnalyticsEngineHelper] ") + e.what());
            return;
        }
    }
}

size_t AnalyticsEngineHelper::QueuedCount() {
    std::lock_guard lock(Lock());
    return Queue().size();
}

void AnalyticsEngineHelper::ResetForTests() {
    std::lock_guard lock(Lock());
    Queue().clear();
    if (_instance)
        if (engine::Node* node = _instance->GetNode()) node->Destroy();
    _instance = nullptr;
}

bool AnalyticsEngineHelper::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "OnAppsflyerConversionDataSucceed") {
        AFConversionDataListener::SetupAfSuccessData(arg);
    } else if (method == "OnAppsflyerConversionDataFail") {
        AFConversionDataListener::SetupAfFailData(arg);
    } else {
        return false;
    }
    return true;
}

}  // namespace game::Platform::Analyze
