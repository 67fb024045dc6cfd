#pragma once
// An effect that shows the request's text (the object argument) in its label.
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class MessagePfx : public PfxBehaviour {
    ENGINE_COMPONENT(MessagePfx)
public:
    engine::Text* _message = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
