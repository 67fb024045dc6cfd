/*
 * Keeps the table of ad networks and finds one by name without regard to letter case. Each
 * AdPlatform constructor enters its own address in a shared map, so defining a static instance
 * below is all it takes to register a network. FromName lowers the text it is given and searches
 * that map, falling back to UNKNOWN, so callers get a usable reference for any name.
 */
#include "platform/ads/AdPlatform.h"

#include <map>

namespace game::ADSDKv3 {
namespace {

// A function-local map: the instances below register into it while they are being made.
std::map<std::string, const AdPlatform*, std::less<>>& Registry() {
    static std::map<std::string, const AdPlatform*, std::less<>> registry;
    return registry;
}

// Changes only the ASCII letters A to Z, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

AdPlatform::AdPlatform(std::string name) : Name(std::move(name)) {
    // The key is the name exactly as written, so new names must be in lower case or FromName
    // cannot find them. The map keeps a bare address, so the object must outlive every lookup; a
    // second object with the same name would replace the first.
    Registry()[Name] = this;
}

// "AppLovin" is lowered to "applovin" and gives APPLOVIN, while "applovinmax" matches no key and
// gives UNKNOWN, because APPLOVINMAX is registered as "max".
const AdPlatform& AdPlatform::FromName(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(Lower(name));
    return it == registry.end() ? UNKNOWN : *it->second;
}

// UNKNOWN is registered like the others and is included in the count.
size_t AdPlatform::Count() {
    return Registry().size();
}

const AdPlatform AdPlatform::ADMOB{"admob"};
const AdPlatform AdPlatform::ADMOBMEDIATION{"admobmediation"};
const AdPlatform AdPlatform::FACEBOOK{"facebook"};
const AdPlatform AdPlatform::ENGINE{"engineads"};
const AdPlatform AdPlatform::APPLOVIN{"applovin"};
const AdPlatform AdPlatform::APPLOVINMAX{"max"};
const AdPlatform AdPlatform::VUNGLE{"vungle"};
const AdPlatform AdPlatform::ADCOLONY{"adcolony"};
const AdPlatform AdPlatform::CHARTBOOST{"chartboost"};
const AdPlatform AdPlatform::IRONSOURCE{"ironsource"};
const AdPlatform AdPlatform::GDTAD{"gdtad"};
const AdPlatform AdPlatform::BUAD{"buad"};
const AdPlatform AdPlatform::PANGLE{"pangle"};
const AdPlatform AdPlatform::MOPUB{"mopub"};
const AdPlatform AdPlatform::SMAATO{"smaato"};
const AdPlatform AdPlatform::CRITEO{"criteo"};
const AdPlatform AdPlatform::FYBER{"fyber"};
const AdPlatform AdPlatform::BIDDERDESK{"bidderdesk"};
const AdPlatform AdPlatform::INMOBI{"inmobi"};
const AdPlatform AdPlatform::AMAZON{"amazon"};
const AdPlatform AdPlatform::MINTEGRAL{"mintegral"};
const AdPlatform AdPlatform::TAPJOY{"tapjoy"};
const AdPlatform AdPlatform::YANDEX{"yandex"};
const AdPlatform AdPlatform::SIGMOB{"sigmob"};
const AdPlatform AdPlatform::KUAISHOU{"kuaishou"};
const AdPlatform AdPlatform::PUBMATIC{"pubmatic"};
const AdPlatform AdPlatform::QUINTARIS{"quintaris"};
const AdPlatform AdPlatform::BIDMACHINE{"bidmachine"};
const AdPlatform AdPlatform::OPPO{"oppo"};
const AdPlatform AdPlatform::MAIO{"maio"};
const AdPlatform AdPlatform::TOPON{"topon"};
const AdPlatform AdPlatform::NEND{"nend"};
const AdPlatform AdPlatform::ABUAD{"abuad"};
const AdPlatform AdPlatform::APS{"aps"};
const AdPlatform AdPlatform::MYTARGET{"mytarget"};
const AdPlatform AdPlatform::UNKNOWN{"unknown"};

}  // namespace game::ADSDKv3
