#pragma once
// The out-of-coins offer, opened when a prop cannot be paid: coins for a rewarded video.
#include "meta/pages/VideoOfferPage.h"

namespace game {

class FreeCoinsPage : public VideoOfferPage {
    ENGINE_COMPONENT(FreeCoinsPage)
protected:
    const Values& Offer() const override;
    void SendDlgShow() override;
    View MakeView() const override;
};

}  // namespace game
