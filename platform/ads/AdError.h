#pragma once
// An ad SDK error: a code and a message. The named values are the SDK's code table.
#include <string>

namespace game::ADSDKv3 {

class AdError {
public:
    int Code = 0;
    std::string Msg;

    AdError(int code, std::string msg) : Code(code), Msg(std::move(msg)) {}
    std::string ToString() const;

    static const AdError Wft;
    static const AdError JustError;
    static const AdError NetwrokError;
    static const AdError Timeout;
    static const AdError PlatformInitFail;
    static const AdError AdsdkInitFail;
    static const AdError InvalidAd;
    static const AdError AdTypeMismatch;
    static const AdError WeakRefActivityNull;
    static const AdError AdIsLoading;
    static const AdError NoFill;
    static const AdError AdNotAvailable;
    static const AdError AdgroupAllFail;
    static const AdError EmptyAdgoups;
    static const AdError NoValidAdunit;
    static const AdError EmptyAdunits;
    static const AdError AdLoadFail;
    static const AdError AdShowFail;
};

}  // namespace game::ADSDKv3
