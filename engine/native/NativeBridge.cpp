/*
 * Hands static calls from game code to an attached device and brings the device's answers back as
 * messages to scene components. CallStatic runs on the caller's thread and returns the device's
 * result directly. SendMessage only queues, under g_mutex; DeliverDue, hooked to the start of the
 * player's frame by Attach, picks the due messages and passes each to Deliver. g_frame and
 * g_realTime are copies of the player's clock, renewed there, so that other threads can stamp
 * messages without touching the player.
 */
#include "engine/native/NativeBridge.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/native/DeviceLog.h"

namespace engine::native {
namespace {

// Both bounds must be met. Sent in frame 100 at 10.0 s with a delay of 0.5, a message waits for
// frame 101 or later and for 10.5 s or later.
struct Pending {
    std::string object, method, arg;
    unsigned long long notBeforeFrame;
    double notBeforeTime;
};

std::mutex g_mutex;
std::vector<Pending> g_pending;
NativeDevice* g_device = nullptr;
Player* g_player = nullptr;
Player::HookId g_hook = 0;
std::atomic<unsigned long long> g_frame{0};
std::atomic<double> g_realTime{0};
// SDK threads may call in too; they read the frame from g_frame, never from the player.
std::thread::id g_mainThread;

// Depth first, parent before children, so the first match wins among duplicate names. An inactive
// node hides its whole subtree; a node with the right name but no receiver does not end the
// search.
Node* FindReceiverNode(Node* node, const std::string& name) {
    if (!node->ActiveInHierarchy()) return nullptr;
    if (node->Name() == name) {
        for (size_t i = 0; i < node->ComponentCount(); ++i)
            if (dynamic_cast<NativeMessageReceiver*>(node->ComponentAt(i))) return node;
    }
    for (size_t i = 0; i < node->ChildCount(); ++i)
        if (Node* found = FindReceiverNode(node->Child(i), name)) return found;
    return nullptr;
}

void Deliver(const Pending& m) {
    DeviceLog::Answer(m.object, m.method, m.arg);
    // A handler earlier in the same batch may have called Detach; the remaining messages are then
    // logged and dropped.
    if (!g_player) return;
    Scene& scene = g_player->GetScene();
    Node* target = nullptr;
    for (size_t i = 0; i < scene.RootCount() && !target; ++i) target = FindReceiverNode(scene.Root(i), m.object);
    if (!target) {
        Log::Warning("[NativeBridge] No receiver object named " + m.object + " for " + m.method);
        return;
    }
    bool handled = false;
    // The call stands left of ||, so every receiver on the node gets the message, even after one
    // has handled it.
    for (size_t i = 0; i < target->ComponentCount(); ++i)
        if (auto* r = dynamic_cast<NativeMessageReceiver*>(target->ComponentAt(i)))
            handled = r->OnNativeMessage(m.method, m.arg) || handled;
    if (!handled) Log::Warning("[NativeBridge] " + m.object + " has no method " + m.method);
}

void DeliverDue() {
    g_frame = Time::FrameCount();
    g_realTime = Time::RealtimeSinceStartup();
    std::vector<Pending> due;
    {
        // The lock covers only the sorting out. Handlers run after its release because they may
        // call SendMessage, which takes the same non-recursive mutex.
        std::lock_guard lock(g_mutex);
        auto it = g_pending.begin();
        while (it != g_pending.end()) {
            // The small margin absorbs rounding in the time sum. A message still waiting does not
            // hold back later ones, and those due keep their sending order.
            if (g_frame >= it->notBeforeFrame && g_realTime + 1e-9 >= it->notBeforeTime) {
                due.push_back(std::move(*it));
                it = g_pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& m : due) Deliver(m);
}

}  // namespace

Json ToJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return x;
        },
        v);
}

// Text comes back bare, without JSON quotes; true gives "true", 5 gives "5" and an empty value
// gives an empty string.
std::string AsString(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (std::holds_alternative<std::monostate>(v)) return {};
    return ToJson(v).dump();
}

// Text is not parsed: "12" gives the fallback, as does a float or double.
long long AsInteger(const Value& v, long long fallback) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* l = std::get_if<long long>(&v)) return *l;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return fallback;
}

bool AsBool(const Value& v, bool fallback) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return fallback;
}

double AsDouble(const Value& v, double fallback) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* l = std::get_if<long long>(&v)) return static_cast<double>(*l);
    return fallback;
}

// The device is not owned: it must stay alive until Detach. The calling thread becomes the main
// thread, and the clock copies are seeded so that messages sent before the first delivery get
// proper bounds.
void NativeBridge::Attach(Player& player, NativeDevice* device) {
    Detach();
    g_player = &player;
    g_device = device;
    g_frame = player.GetTime().frameCount;
    g_realTime = player.GetTime().realtimeSinceStartup;
    g_mainThread = std::this_thread::get_id();
    g_hook = player.AddStartHook(0, DeliverDue);
}

void NativeBridge::Detach() {
    if (g_player && g_hook) g_player->RemoveLateHook(g_hook);
    g_player = nullptr;
    g_device = nullptr;
    g_hook = 0;
    std::lock_guard lock(g_mutex);
    g_pending.clear();
}

// Goes by the device, so a null device passed to Attach counts as not attached.
bool NativeBridge::IsAttached() { return g_device != nullptr; }

Value NativeBridge::CallStatic(const std::string& className, const std::string& method, const Args& args) {
    return CallStaticSecret(className, method, args, {});
}

Value NativeBridge::CallStaticSecret(const std::string& className, const std::string& method, const Args& args,
                                     const std::vector<size_t>& secretArgs) {
    Json jsonArgs = Json::array();
    for (size_t i = 0; i < args.size(); ++i) {
        bool secret = std::find(secretArgs.begin(), secretArgs.end(), i) != secretArgs.end();
        // Masks the log copy alone; the device still receives the real arguments.
        jsonArgs.push_back(secret ? Json("<secret>") : ToJson(args[i]));
    }
    // Before the first Attach g_mainThread is the empty id, and any thread takes this branch.
    // Later, other threads pass the copied frame number along.
    if (std::this_thread::get_id() == g_mainThread || g_mainThread == std::thread::id())
        DeviceLog::Call(className, method, jsonArgs);
    else
        DeviceLog::Call(className, method, jsonArgs, g_frame.load());
    if (!g_device) return {};
    return g_device->CallStatic(className, method, args);
}

void NativeBridge::SendMessage(const std::string& objectName, const std::string& method, const std::string& arg,
                               double delaySeconds) {
    std::lock_guard lock(g_mutex);
    g_pending.push_back({objectName, method, arg, g_frame.load() + 1, g_realTime.load() + std::max(0.0, delaySeconds)});
}

size_t NativeBridge::PendingMessages() {
    std::lock_guard lock(g_mutex);
    return g_pending.size();
}

}  // namespace engine::native
