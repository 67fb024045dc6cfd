/*
 * Puts the text carried by the request on the letter each time the effect enters, and stores its
 * one text reference in the template.
 */
#include "ui/effects/SelectAnswerPfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectAnswerPfx);

void SelectAnswerPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (text) text->SetText(info.Text());
}

void SelectAnswerPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("text", &text);
}

void SelectAnswerPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("text", text);
}

}  // namespace game
