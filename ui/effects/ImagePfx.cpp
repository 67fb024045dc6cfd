/*
 * Puts the sprite carried by the request into the template's image when the effect starts.
 */
#include "ui/effects/ImagePfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ImagePfx);

void ImagePfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // A request without a sprite argument sets null here, replacing the template's own sprite.
    if (image) image->sprite = info.SpriteArg();
}

void ImagePfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("image", &image);
}

void ImagePfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("image", image);
}

}  // namespace game
