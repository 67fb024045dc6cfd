/*
 * Holds the device settings as one JSON tree and routes native calls to handlers registered by
 * class name. LoadSettings merges the settings files in order, and MergeSettings lays further
 * values on top. The typed getters share Typed, which finds a value by its dotted path and checks
 * its type: a missing or null value quietly gives the fallback, while a wrong one is also
 * reported, once, through FirstReport. CallStatic passes the device itself along, so handlers can
 * read settings and reply through it.
 */
#include "engine/native/DesktopDevice.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"

namespace engine::native {
namespace {

// Merges objects key by key and replaces the rest whole, lists included. Merging
// {"ads":{"fill":false}} into {"ads":{"fill":true,"loadSeconds":1}} changes fill and keeps
// loadSeconds. A null is stored too, and the getters then treat that key as missing.
void MergeInto(Json& base, const Json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.value().is_object() && base.contains(it.key()) && base[it.key()].is_object())
            MergeInto(base[it.key()], it.value());
        else
            base[it.key()] = it.value();
    }
}

}  // namespace

DesktopDevice::DesktopDevice() = default;

void DesktopDevice::LoadSettings() {
    // The order matters: values from the persistent data folder override those from the streaming
    // assets.
    for (const std::string& path : {Paths::Join(Paths::StreamingAssetsPath(), "device.json"),
                                    Paths::Join(Paths::PersistentDataPath(), "device.json")}) {
        auto text = Files::ReadAll(path, 1u << 20);
        if (!text) continue;
        std::string error;
        auto json = JsonUtil::ParseBounded(*text, {1u << 20, 16}, &error);
        if (!json || !json->is_object()) {
            Log::Error("[DesktopDevice] Ignoring device settings " + path + ": " + (json ? "not an object" : error));
            // Only the bad file is skipped; the other one still applies.
            continue;
        }
        MergeSettings(*json);
    }
}

void DesktopDevice::MergeSettings(const Json& overrides) {
    if (overrides.is_object()) MergeInto(_settings, overrides);
}

// Follows the path key by key, so "abtest.groups.x" takes three lookups. Unlike the typed getters
// it accepts any type and logs nothing: a break on the way or a null gives the fallback.
Json DesktopDevice::Setting(const std::string& dottedPath, const Json& fallback) const {
    const Json* node = &_settings;
    size_t start = 0;
    while (start <= dottedPath.size()) {
        size_t dot = dottedPath.find('.', start);
        std::string part = dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object() || !node->contains(part)) return fallback;
        node = &(*node)[part];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node->is_null() ? fallback : *node;
}

// insert tells whether the name is new, so a setting is reported once however often it is read.
bool DesktopDevice::FirstReport(const std::string& name) const {
    std::lock_guard lock(_reportedMutex);  // not held while logging: a log listener may ask the device
    return _reported.insert(name).second;
}

// Returns a pointer into _settings, to be used before the settings are merged again; null tells
// the caller to use the fallback.
const Json* DesktopDevice::Typed(const std::string& dottedPath, bool (Json::*is)() const noexcept, const char* typeName,
                                 const Json& fallback) const {
    const Json* node = &_settings;
    size_t start = 0;
    std::string walked;
    while (true) {
        size_t dot = dottedPath.find('.', start);
        std::string part = dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) {
            // Something on the way is not an object: the whole branch is unusable.
            if (FirstReport(walked))
                Log::Error("[DesktopDevice] Device setting " + walked +
                           " must be an object; its fields keep their defaults");
            return nullptr;
        }
        auto it = node->find(part);
        if (it == node->end() || it->is_null()) return nullptr;
        node = &*it;
        walked = dottedPath.substr(0, dot);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if ((node->*is)()) return node;
    if (FirstReport(dottedPath))
        Log::Error("[DesktopDevice] Device setting " + dottedPath + " must be " + typeName + ", not " +
                   Log::Escape(JsonUtil::Dump(*node), 40) + "; using " + JsonUtil::Dump(fallback));
    return nullptr;
}

double DesktopDevice::Number(const std::string& dottedPath, double fallback) const {
    const Json* v = Typed(dottedPath, &Json::is_number, "a number", fallback);
    return v ? v->get<double>() : fallback;
}

// A value written as 3.0 is a float to the JSON library, so it is reported and the fallback
// returned.
long long DesktopDevice::Integer(const std::string& dottedPath, long long fallback) const {
    const Json* v = Typed(dottedPath, &Json::is_number_integer, "a whole number", fallback);
    return v ? v->get<long long>() : fallback;
}

double DesktopDevice::Number(const std::string& dottedPath, double fallback, double low, double high) const {
    const double v = Number(dottedPath, fallback);
    // Both bounds are allowed. A value outside them is not clamped: with 0 to 4000 and a fallback
    // of 150, 5000 gives 150.
    if (v >= low && v <= high) return v;
    if (FirstReport(dottedPath))
        Log::Error("[DesktopDevice] Device setting " + dottedPath + " must be from " + JsonUtil::Dump(low) + " to " +
                   JsonUtil::Dump(high) + ", not " + JsonUtil::Dump(v) + "; using " + JsonUtil::Dump(fallback));
    return fallback;
}

long long DesktopDevice::Integer(const std::string& dottedPath, long long fallback, long long low,
                                 long long high) const {
    const long long v = Integer(dottedPath, fallback);
    if (v >= low && v <= high) return v;
    if (FirstReport(dottedPath))
        Log::Error("[DesktopDevice] Device setting " + dottedPath + " must be from " + std::to_string(low) + " to " +
                   std::to_string(high) + ", not " + std::to_string(v) + "; using " + std::to_string(fallback));
    return fallback;
}

bool DesktopDevice::Flag(const std::string& dottedPath, bool fallback) const {
    const Json* v = Typed(dottedPath, &Json::is_boolean, "true or false", fallback);
    return v ? v->get<bool>() : fallback;
}

std::string DesktopDevice::Text(const std::string& dottedPath, const std::string& fallback) const {
    const Json* v = Typed(dottedPath, &Json::is_string, "a string", fallback);
    return v ? v->get<std::string>() : fallback;
}

// Returns a copy, empty when the setting is missing, so callers can loop over it without a check.
Json DesktopDevice::Object(const std::string& dottedPath) const {
    const Json* v = Typed(dottedPath, &Json::is_object, "an object", Json::object());
    return v ? *v : Json::object();
}

Json DesktopDevice::List(const std::string& dottedPath) const {
    const Json* v = Typed(dottedPath, &Json::is_array, "a list", Json::array());
    return v ? *v : Json::array();
}

// Registering a name again replaces its handler.
void DesktopDevice::RegisterClass(const std::string& className, Handler handler) {
    _classes[className] = std::move(handler);
}

bool DesktopDevice::HasClass(const std::string& className) const {
    return _classes.count(className) > 0;
}

Value DesktopDevice::CallStatic(const std::string& className, const std::string& method, const Args& args) {
    auto it = _classes.find(className);
    // The caller is not told that the class is unknown: it gets an empty Value, and only the log
    // shows the difference.
    if (it == _classes.end()) {
        Log::Warning("[DesktopDevice] No native class " + className + " (" + method + ")");
        return {};
    }
    return it->second(*this, method, args);
}

}  // namespace engine::native
