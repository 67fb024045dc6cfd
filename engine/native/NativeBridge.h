#pragma once
// The bridge to the device side. Game code calls native classes by name (class, method, plain
// arguments); the device answers later by sending a message with one string argument to a scene object
// of a fixed name, always on the main thread. On the desktop the device is DesktopDevice.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/io/Json.h"

namespace engine {
class Player;
}

namespace engine::native {

// A plain argument or result of a native call. Lists travel as JSON text.
using Value = std::variant<std::monostate, std::string, int, long long, bool, float, double>;
using Args = std::vector<Value>;

Json ToJson(const Value& v);
std::string AsString(const Value& v);
long long AsInteger(const Value& v, long long fallback = 0);
bool AsBool(const Value& v, bool fallback = false);
double AsDouble(const Value& v, double fallback = 0);

// Implemented by components that take native messages; the bridge finds them by their node's name.
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    // True when the method was known.
    virtual bool OnNativeMessage(std::string_view method, const std::string& arg) = 0;
};

// What answers native calls: the desktop device, or a test double.
class NativeDevice {
public:
    virtual ~NativeDevice() = default;
    virtual Value CallStatic(const std::string& className, const std::string& method, const Args& args) = 0;
};

class NativeBridge {
public:
    // Installs the device and attaches message delivery to the player's frames.
    static void Attach(Player& player, NativeDevice* device);
    static void Detach();
    static bool IsAttached();

    // A static method of a native class. With no device attached: nothing, and the empty result.
    static Value CallStatic(const std::string& className, const std::string& method, const Args& args = {});
    // The same, but the arguments at `secretArgs` (keys, tokens) are written to the device log as "<secret>".
    static Value CallStaticSecret(const std::string& className, const std::string& method, const Args& args,
                                  const std::vector<size_t>& secretArgs);

    // From the device: a message to the object named `objectName`, delivered on the main thread at the
    // start of a frame, no earlier than `delaySeconds` (real time) from now and never in the current frame.
    // Safe from any thread.
    static void SendMessage(const std::string& objectName, const std::string& method, const std::string& arg,
                            double delaySeconds = 0);

    // Messages waiting for delivery (tests).
    static size_t PendingMessages();
};

}  // namespace engine::native
