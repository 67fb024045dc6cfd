/*
 * Writes the request's integer argument as plain decimal digits into the template's label when the
 * effect starts.
 */
#include "ui/effects/NumberPfx.h"

#include <string>

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NumberPfx);

void NumberPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // arg0 defaults to 0, so a request that sets no number shows "0".
    if (_number) _number->SetText(std::to_string(info.arg0));
}

void NumberPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("_number", &_number);
}

void NumberPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("_number", _number);
}

}  // namespace game
