#pragma once
// One shown ad, as the SDK reports it.
#include <optional>
#include <string>

#include "platform/ads/AdPlatform.h"

namespace game::ADSDKv3 {

class AdImpressionData {
public:
    std::optional<std::string> PlacementId;
    std::optional<std::string> Position;
    const AdPlatform* Platform = &AdPlatform::UNKNOWN;
    std::optional<std::string> AdUnitId;
    std::optional<std::string> AdType;
    double Ecpm = 0;
    std::optional<std::string> SecondaryNetwork;
    std::optional<std::string> SecondaryAdUnitId;

    // Absent when the text is no JSON object.
    static std::optional<AdImpressionData> FromJson(const std::string& json);
};

}  // namespace game::ADSDKv3
