/*
 * Writes the request's text into the label that the template refers to, when the effect starts.
 */
#include "ui/effects/MessagePfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MessagePfx);

void MessagePfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // The text replaces what the template held, even when the argument is not a string.
    if (_message) _message->SetText(info.Text());
}

void MessagePfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("_message", &_message);
}

void MessagePfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("_message", _message);
}

}  // namespace game
