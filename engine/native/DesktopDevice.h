#pragma once
// The desktop stand-in for the phone's SDKs. Each native class is a handler registered by name; the
// handlers read their answers from the device settings (device level, country, API level, A/B groups,
// consent, network, ad fill and timings) and reply through NativeBridge::SendMessage. Every call is logged.
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/io/Json.h"
#include "engine/native/NativeBridge.h"

namespace engine::native {

class DesktopDevice : public NativeDevice {
public:
    using Handler = std::function<Value(DesktopDevice& device, const std::string& method, const Args& args)>;

    DesktopDevice();
    // Settings: the shipped defaults at <streaming assets>/device.json, then <save dir>/device.json on top
    // (a person's or a test's own device). Missing files are fine; a broken one is logged and skipped.
    void LoadSettings();
    void MergeSettings(const Json& overrides);
    const Json& Settings() const { return _settings; }
    // A setting by JSON pointer-like dotted path ("ads.fill"), or `fallback`.
    Json Setting(const std::string& dottedPath, const Json& fallback = nullptr) const;
    // Typed reads: the files are the player's to edit, so a value of another type (or a path through
    // something that is not an object) is logged once by name and `fallback` used.
    double Number(const std::string& dottedPath, double fallback) const;
    long long Integer(const std::string& dottedPath, long long fallback) const;
    // The same, and a value outside low..high is logged once by name and `fallback` used.
    double Number(const std::string& dottedPath, double fallback, double low, double high) const;
    long long Integer(const std::string& dottedPath, long long fallback, long long low, long long high) const;
    // Waits the desktop device stands in for: from none to ten minutes.
    double Seconds(const std::string& dottedPath, double fallback) const {
        return Number(dottedPath, fallback, 0, 600);
    }
    bool Flag(const std::string& dottedPath, bool fallback) const;
    std::string Text(const std::string& dottedPath, const std::string& fallback) const;
    // An object, or an empty one; a list, or an empty one.
    Json Object(const std::string& dottedPath) const;
    Json List(const std::string& dottedPath) const;

    // One handler per native class name. An unknown class or method answers the empty result and logs it.
    void RegisterClass(const std::string& className, Handler handler);
    bool HasClass(const std::string& className) const;

    Value CallStatic(const std::string& className, const std::string& method, const Args& args) override;

    // Replies as a phone would, later and on the main thread.
    void Reply(const std::string& objectName, const std::string& method, const std::string& arg,
               double delaySeconds = 0) {
        NativeBridge::SendMessage(objectName, method, arg, delaySeconds);
    }

private:
    // The value at the path when it has the type `is` accepts; otherwise logs (once) and gives null.
    const Json* Typed(const std::string& dottedPath, bool (Json::*is)() const noexcept, const char* typeName,
                      const Json& fallback) const;

    Json _settings = Json::object();
    bool FirstReport(const std::string& name) const;

    mutable std::mutex _reportedMutex;  // an SDK thread may read settings too
    mutable std::set<std::string, std::less<>> _reported;
    std::map<std::string, Handler, std::less<>> _classes;
};

}  // namespace engine::native
