/*
 * Turns the JSON text of one ad impression into typed fields, and lets a missing or wrongly typed
 * member fall back to its default instead of failing the whole parse.
 */
#include "platform/ads/AdImpressionData.h"

#include "engine/io/Json.h"

namespace game::ADSDKv3 {

std::optional<AdImpressionData> AdImpressionData::FromJson(const std::string& json) {
    auto parsed = engine::JsonUtil::ParseBounded(json, {1u << 16, 8});
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const engine::Json& j = *parsed;
    AdImpressionData data;
    // Numbers are not converted to text: a numeric AdUnitId stays absent, just like a missing one.
    auto text = [&](const char* key, std::optional<std::string>& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    text("PlacementId", data.PlacementId);
    text("Position", data.Position);
    text("AdUnitId", data.AdUnitId);
    text("AdType", data.AdType);
    text("SecondaryNetwork", data.SecondaryNetwork);
    text("SecondaryAdUnitId", data.SecondaryAdUnitId);
    auto platform = j.find("Platform");
    // Platform is always set to a valid pointer, since FromName returns UNKNOWN for names it does
    // not find.
    data.Platform =
        &AdPlatform::FromName(platform != j.end() && platform->is_string() ? platform->get<std::string>() : "");
    auto ecpm = j.find("Ecpm");
    // Integers count as numbers too, so 3 becomes 3.0, but a quoted "3.5" leaves 0.
    if (ecpm != j.end() && ecpm->is_number()) data.Ecpm = ecpm->get<double>();
    return data;
}

}  // namespace game::ADSDKv3
