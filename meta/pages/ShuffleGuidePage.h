#pragma once
// The guide that points at the shuffle prop's button.
#include "meta/pages/PointGuidePage.h"

namespace game {

class ShuffleGuidePage : public PointGuidePage {
    ENGINE_COMPONENT(ShuffleGuidePage)
public:
    static const PointGuideInfo Guide;
    ShuffleGuidePage() : PointGuidePage(Guide) {}
    void Init() override;
};

}  // namespace game
