#pragma once
// The newbie guide's backdrop: an image that takes a touch only where it is seen. A point counts when the
// image is active and enabled, lies in its rectangle and the picture there is at least 10% opaque (the
// sprite's pixel under the point, mapped as the image draws it, times the colour's alpha); elsewhere the
// touch passes to what lies below.
#include "engine/ui/Image.h"

namespace game {

class TransparentImage : public engine::Image {
    ENGINE_COMPONENT(TransparentImage)
public:
    static constexpr float HitAlpha = 0.1f;

    bool Raycast(engine::Vec2 local) const override;
};

}  // namespace game
