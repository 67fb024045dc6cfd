/*
 * Derives two values from the stored settings: JSON text and epoch milliseconds.
 */
#include "platform/ads/PelloxAdSettings.h"

#include "engine/io/Json.h"
#include "engine/loop/Clock.h"

namespace game::ADSDKv3 {

std::string PelloxAdSettings::GetABTestValuesJsonString() const {
    engine::Json json = engine::Json::object();
    for (const auto& [key, value] : _abTestValues) json[key.Value] = value;
    return engine::JsonUtil::Dump(json);
}

int64_t PelloxAdSettings::GetInstallTimeMilliseconds() const {
    // Moving the epoch by the offset cancels local time: at UTC+2, 03:00 on 1970-01-01 less 02:00
    // gives 3,600,000.
    const engine::DateTime localEpoch = engine::DateTime::FromParts(1970, 1, 1) + engine::Clock::UtcOffset();
    // Tick division truncates toward zero, as the SDK expects.
    return (_installTime.Ticks() - localEpoch.Ticks()) / engine::TimeSpan::kTicksPerMillisecond;
}

}  // namespace game::ADSDKv3
