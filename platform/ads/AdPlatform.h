#pragma once
// An ad network by name. Every instance is one of the fixed table; equality is identity.
#include <functional>
#include <string>
#include <string_view>

namespace game::ADSDKv3 {

class AdPlatform {
public:
    const std::string Name;

    AdPlatform(const AdPlatform&) = delete;
    AdPlatform& operator=(const AdPlatform&) = delete;

    const std::string& ToString() const { return Name; }
    bool operator==(const AdPlatform& other) const { return this == &other; }
    // Case-insensitive; an unknown name gives UNKNOWN.
    static const AdPlatform& FromName(std::string_view name);

    static const AdPlatform ADMOB, ADMOBMEDIATION, FACEBOOK, ENGINE, APPLOVIN, APPLOVINMAX, VUNGLE, ADCOLONY,
        CHARTBOOST, IRONSOURCE, GDTAD, BUAD, PANGLE, MOPUB, SMAATO, CRITEO, FYBER, BIDDERDESK, INMOBI, AMAZON,
        MINTEGRAL, TAPJOY, YANDEX, SIGMOB, KUAISHOU, PUBMATIC, QUINTARIS, BIDMACHINE, OPPO, MAIO, TOPON, NEND, ABUAD,
        APS, MYTARGET, UNKNOWN;

    // Registered networks (36).
    static size_t Count();

private:
    explicit AdPlatform(std::string name);
};

}  // namespace game::ADSDKv3

template <>
struct std::hash<game::ADSDKv3::AdPlatform> {
    size_t operator()(const game::ADSDKv3::AdPlatform& p) const noexcept { return std::hash<std::string>{}(p.Name); }
};
