/*
 * Writes the text carried by the request into the template's label when the effect starts.
 */
#include "ui/effects/InfoPfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InfoPfx);

void InfoPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // A request without a text argument sets an empty string, replacing the template's own text.
    if (infoText) infoText->SetText(info.Text());
}

void InfoPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("infoText", &infoText);
}

void InfoPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("infoText", infoText);
}

}  // namespace game
