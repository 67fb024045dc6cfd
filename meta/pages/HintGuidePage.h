#pragma once
// The guide that points at the hint prop's button, with one free hint.
#include "meta/pages/PointGuidePage.h"

namespace game {

class HintGuidePage : public PointGuidePage {
    ENGINE_COMPONENT(HintGuidePage)
public:
    static const PointGuideInfo Guide;
    HintGuidePage() : PointGuidePage(Guide) {}
    void Init() override;
};

}  // namespace game
