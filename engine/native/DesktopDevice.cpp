#include "engine/native/DesktopDevice.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace engine::native {
namespace {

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
    for (const std::string& path : {Paths::Join(Paths::StreamingAssetsPath(), "device.json"),
                                    Paths::Join(Paths::PersistentDataPath(), "device.json")}) {
        auto text = Files::ReadAll(path, 1u << 20);
        if (!text) continue;
        std::string error;
        auto json = JsonUtil::ParseBounded(*text, {1u << 20, 16}, &error);
        if (!json || !json->is_object()) {
            Log::Error("[DesktopDevice] Ignoring device settings " + path + ": " + (json ? "not an object" : error));
            continue;
        }
        MergeSettings(*json);
    }
}

void DesktopDevice::MergeSettings(const Json& overrides) {
    if (overrides.is_object()) MergeInto(_settings, overrides);
}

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

void DesktopDevice::RegisterClass(const std::string& className, Handler handler) {
    _classes[className] = std::move(handler);
}

bool DesktopDevice::HasClass(const std::string& className) const { return _classes.count(className) > 0; }

Value DesktopDevice::CallStatic(const std::string& className, const std::string& method, const Args& args) {
    auto it = _classes.find(className);
    if (it == _classes.end()) {
        Log::Warning("[DesktopDevice] No native class " + className + " (" + method + ")");
        return {};
    }
    return it->second(*this, method, args);
}

}  // namespace engine::native
