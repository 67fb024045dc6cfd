#pragma once
// The privacy package: which players must accept the policy before they play, the backend's geography
// answer for the United States, and the stored consent.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/Routine.h"
#include "platform/privacy/PrivacyPolicyAndroidImpl.h"

namespace game {

struct PrivacyPolicyDefine {
    static const char* const ForceShowCountryList[32];
    static constexpr const char* AcceptedKey = "PrivacyPolicy_CCPA_Accepted";
    static constexpr const char* UsShowKey = "UsShowPrivacyPolicy";
    static constexpr const char* SkippedKey = "PrivacyPolicyHasSkippedKey";
};

// The geography service's reply.
struct HttpResult {
    int code = 0;
};
struct InfoData {
    bool needPrivacyAgreement = false;
};
struct ResponseData {
    HttpResult status;
    InfoData data;
};
// The geography service's answer has no fields of its own that the game reads.
struct Geography {};

class PrivacyPolicyManager {
public:
    using GeographyCallback = std::function<void(const std::optional<ResponseData>&)>;
    // The geography reply is a few dozen bytes; anything past this is refused unread.
    static constexpr size_t kMaxReplyBytes = 64u << 10;

    // Asks the backend only for United States players online who have no stored answer yet.
    static void QueryGeography(const std::string& country, GeographyCallback callback);
    static void RequestGeography(GeographyCallback callback);
    // Handles a finished geography request (exposed so tests can feed replies).
    static void OnGeographyReply(long httpStatus, const std::string& error, const std::string& body,
                                 const GeographyCallback& callback);

    // Ends when the player has agreed, or at once when this install never needs the policy.
    static engine::Routine CheckCustomPolicy(std::string country, std::function<void()> show);
    static bool IsSkip(const std::string& country);
    static bool IsForceShowCountry(const std::string& country);
    static bool IsAgreed();
    static void Agree();
    static bool HasSkipped();
    static bool NeedShowByNetwork();
    static void OpenService();
    static void OpenPrivacy();
    // The device side, made when the package is first used.
    static PrivacyPolicyAndroidImpl& Impl();
    // Forgets the cached consent and the device side (tests).
    static void ResetForTests() {
        _isAcceptCcpa.reset();
        _impl.reset();
    }

private:
    static inline std::optional<bool> _isAcceptCcpa;
    static inline std::unique_ptr<PrivacyPolicyAndroidImpl> _impl;
};

}  // namespace game
