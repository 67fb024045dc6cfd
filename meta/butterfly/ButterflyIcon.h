#pragma once
// A butterfly picture put together from its halves: the wings left and right, the body's two halves in the
// middle. A butterfly not owned yet shows greyed.
#include <array>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Image;
}

namespace game {

class ButterflyIcon : public engine::Component {
    ENGINE_COMPONENT(ButterflyIcon)
public:
    static constexpr const char* HalfFormat = "Local/Sprite/ButterflyIcon/ident_butterfly_{0}_half.png";
    static constexpr const char* MidFormat = "Local/Sprite/ButterflyIcon/ident_butterfly_{0}_mid.png";
    static constexpr const char* HalfRightFormat = "Local/Sprite/ButterflyIcon/ident_butterfly_{0}_half_r.png";

    engine::Image* ImageMidLeft = nullptr;
    engine::Image* ImageMidRight = nullptr;
    engine::Image* ImageLeft = nullptr;
    engine::Image* ImageRight = nullptr;
    // Ids whose right wings are a picture of their own.
    std::array<int, 2> _specialButterflyIndex{6, 12};
    engine::Color _grayColor{1, 1, 1, 0.48f};

    void SetButterFlyIcon(int index, bool isCollect);
    void Awake() override;
};

}  // namespace game
