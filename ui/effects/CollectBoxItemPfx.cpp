/*
 * Carries three image references between the template and the members, after the base class's own
 * data. Reading and writing share the same keys, so a key must change in both methods.
 */
#include "ui/effects/CollectBoxItemPfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CollectBoxItemPfx);

void CollectBoxItemPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("chrysalis", &chrysalis);
    r.Ref("chrysalisAd", &chrysalisAd);
    r.Ref("hintAd", &hintAd);
}

void CollectBoxItemPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("chrysalis", chrysalis);
    w.ComponentRef("chrysalisAd", chrysalisAd);
    w.ComponentRef("hintAd", hintAd);
}

}  // namespace game
