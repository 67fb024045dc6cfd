#pragma once
// An effect that shows the request's text in its info label.
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class InfoPfx : public PfxBehaviour {
    ENGINE_COMPONENT(InfoPfx)
public:
    engine::Text* infoText = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
