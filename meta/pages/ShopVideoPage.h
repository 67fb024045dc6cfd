#pragma once
// The shop offer, opened by the top bar's shop: coins for a rewarded video.
#include "meta/pages/VideoOfferPage.h"

namespace game {

class ShopVideoPage : public VideoOfferPage {
    ENGINE_COMPONENT(ShopVideoPage)
protected:
    const Values& Offer() const override;
    void SendDlgShow() override;
    View MakeView() const override;
};

}  // namespace game
