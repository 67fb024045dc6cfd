#pragma once
// An effect that shows the request's number argument in its label.
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class NumberPfx : public PfxBehaviour {
    ENGINE_COMPONENT(NumberPfx)
public:
    engine::Text* _number = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
