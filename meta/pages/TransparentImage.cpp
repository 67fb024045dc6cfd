#include "meta/pages/TransparentImage.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TransparentImage);

namespace {
const bool kFields =
    (engine::TemplateFields::RegisterLike(TransparentImage::kClassName, engine::Image::kClassName), true);
}  // namespace

bool TransparentImage::Raycast(engine::Vec2 local) const {
    if (!IsActiveAndEnabled() || !rectTransform() || !rectTransform()->rect().Contains(local)) return false;
    if (color.a < HitAlpha) return false;
    if (!sprite) return true;
    // The sprite's own alpha under the point, as the image draws it (stretched, or aspect-kept and centred).
    const engine::Rect r = DrawRect();
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
    const engine::Vec2 size = sprite->size();
    const engine::Vec2 pixel{(local.x - r.x) / r.width * size.x, (local.y - r.y) / r.height * size.y};
    return sprite->AlphaAt(pixel) * color.a >= HitAlpha;
}

}  // namespace game
