/*
 * Turns the settings resource into a UISettings by starting from the defaults and overwriting
 * fields one at a time. Load fetches the text and hands it to FromText, which parses it; a failure
 * in either is logged and still ends in a usable object.
 */
#include "ui/framework/UISettings.h"

#include "core/D.h"
#include "core/bundles/ResMgr.h"
#include "engine/io/Json.h"

namespace game {

namespace {
// Writes to field only when the key exists and its value has the fitting kind, so the default
// already in field survives otherwise.
template <class T>
void Read(const engine::Json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else {
        if (it->is_number()) field = it->get<T>();
    }
}
}  // namespace

UISettings UISettings::FromText(const std::string& text) {
    UISettings s;
    std::string error;
    auto json = engine::JsonUtil::ParseBounded(text, {64u << 10, 8}, &error);
    // The null test has to come first, since the second one reads through the parsed value. Valid
    // JSON with another root, such as an array, is turned down here too.
    if (!json || !json->is_object()) {
        D::Error("[UISettings] UISettings is not a JSON object, defaults used: {0}", error);
        return s;
    }
    Read(*json, "IsStaticMode", s.IsStaticMode);
    Read(*json, "BlackColor", s.BlackColor);
    Read(*json, "NodeLayerValue", s.NodeLayerValue);
    Read(*json, "SortingLayerName", s.SortingLayerName);
    Read(*json, "PageOrderRange", s.PageOrderRange);
    Read(*json, "CheckPopStack", s.CheckPopStack);
    // A step of 0 or less would put every page of a layer at one order.
    if (s.PageOrderRange <= 0) s.PageOrderRange = UISettings{}.PageOrderRange;
    return s;
}

UISettings UISettings::Load() {
    auto asset = ResMgr::Load<engine::TextAsset>(ResourceName);
    if (!asset) {
        D::Error("[UISettings] {0} is missing from the resources, defaults used", ResourceName);
        return UISettings{};
    }
    return FromText(asset->Text());
}

}  // namespace game
