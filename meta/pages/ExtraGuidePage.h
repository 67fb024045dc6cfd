#pragma once
// The guide that points at the extra-word jar the first time an extra word is found.
#include "meta/pages/PointGuidePage.h"

namespace game {

class ExtraGuidePage : public PointGuidePage {
    ENGINE_COMPONENT(ExtraGuidePage)
public:
    static const PointGuideInfo Guide;
    ExtraGuidePage() : PointGuidePage(Guide) {}
    void Init() override;
    // A got-it control in the page's template may call this.
    void OnClickGotItBtn() { CloseUI(); }
};

}  // namespace game
