#pragma once
// How the interstitial loading page is opened: who hears the show's progress and which ad position it is.
#include <functional>
#include <string>
#include <utility>

#include "platform/ads/AdShowType.h"
#include "ui/framework/PageArg.h"

namespace game {

class LoadingInterArg : public PageArg {
public:
    LoadingInterArg() = default;
    LoadingInterArg(std::function<void(AdShowType)> cb, std::string pos)
        : callback(std::move(cb)), position(std::move(pos)) {}
    std::function<void(AdShowType)> callback;
    std::string position;
};

}  // namespace game
