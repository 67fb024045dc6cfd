/*
 * Creates the single ad component on demand, gives it its Android implementation and starts that
 * with the checked settings. Get has to come first, since Setup makes the object that Init hands
 * the settings to.
 */
#include "platform/ads/PelloxAd.h"

#include <fmt/format.h>

#include <random>
#include <stdexcept>

#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "platform/ads/AdEventHelper.h"
#include "platform/ads/AdLog.h"
#include "platform/ads/PelloxAdAndroid.h"

namespace game::ADSDKv3 {

PelloxAd* PelloxAd::Get() {
    if (PelloxAd* existing = _instance.Get()) return existing;
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    engine::Node* node = player->GetScene().CreateNode(ObjectName);
    auto* ad = node->AddComponent<PelloxAd>();
    _instance = ad;
    ad->Setup();
    return ad;
}

void PelloxAd::ResetForTests() {
    _instance.Reset();
}

void PelloxAd::Setup() {
    if (!_impl) _impl = std::make_unique<PelloxAdAndroid>();
}

void PelloxAd::Init(const PelloxAdSettings& settings) {
    AdLog::isDebug = settings.IsShowLog();
    if (!settings.GetProductionId() || settings.GetProductionId()->empty())
        throw std::invalid_argument("PelloxAd.Init: ProductionId is invalid!!!!!!!!!!");
    _settings = settings;
    // Set before the implementation starts, so the event listener is already in place when the SDK
    // begins to run.
    AdEventHelper::SetEventListener(settings.GetEventListener());
    _impl->Init(settings);
}

std::string PelloxAd::CreateAdShowId() {
    // A version-4 GUID: show ids only tell shows apart, they need no secrecy.
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t hi = generator();
    uint64_t lo = generator();
    // Overwrites bits 12 to 15 with 0100, so the third group begins with 4, the version digit.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;
    // Sets the top two bits to 10, so the fourth group begins with 8, 9, a or b, the standard
    // variant.
    lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF, lo >> 48,
                       lo & 0xFFFFFFFFFFFFULL);
}

}  // namespace game::ADSDKv3
