#pragma once
// The guide that points at the firework prop's button, with one free firework.
#include "meta/pages/PointGuidePage.h"

namespace game {

class FireworkGuidePage : public PointGuidePage {
    ENGINE_COMPONENT(FireworkGuidePage)
public:
    static const PointGuideInfo Guide;
    FireworkGuidePage() : PointGuidePage(Guide) {}
    void Init() override;
};

}  // namespace game
