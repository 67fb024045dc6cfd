/*
 * Formats an ad error as one line of text and defines the shared error values, which pair a
 * numeric code with a fixed message.
 */
#include "platform/ads/AdError.h"

#include <fmt/format.h>

namespace game::ADSDKv3 {

// Timeout, for example, gives "errorCode=270:msg=timeout".
std::string AdError::ToString() const {
    return fmt::format("errorCode={0}:msg={1}", Code, Msg);
}

// These objects hold a std::string and are built during static initialisation, so a static
// initialiser in another source file must not count on them being ready. Both code and message are
// const here; code that needs other text has to build its own AdError.
const AdError AdError::Wft{250, "wtf error"};
const AdError AdError::JustError{251, "just error"};
const AdError AdError::NetwrokError{260, "network error"};
const AdError AdError::Timeout{270, "timeout"};
const AdError AdError::PlatformInitFail{1000, "ad platform init fail"};
const AdError AdError::AdsdkInitFail{1001, "adsdk init fail"};
const AdError AdError::InvalidAd{1100, "try to show an invalid ad"};
const AdError AdError::AdTypeMismatch{1101, "ad type not match"};
const AdError AdError::WeakRefActivityNull{1102, "activity weak ref null"};
const AdError AdError::AdIsLoading{1103, "ad is loading"};
const AdError AdError::NoFill{1200, "no fill"};
const AdError AdError::AdNotAvailable{1201, "ad disabled or not available"};
const AdError AdError::AdgroupAllFail{1300, "adgroup adunits all fail"};
const AdError AdError::EmptyAdgoups{1302, "try to load empty adgroups in placementAdUnit"};
const AdError AdError::NoValidAdunit{1303, "no valid adUnit to show"};
const AdError AdError::EmptyAdunits{1304, "try to load empty adUnits in adgroup"};
const AdError AdError::AdLoadFail{2010, "ad load fail"};
const AdError AdError::AdShowFail{2110, "ad show fail"};

}  // namespace game::ADSDKv3
