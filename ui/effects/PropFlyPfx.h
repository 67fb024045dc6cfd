#pragma once
// A prop reward with its count; its sparkles show once the request's stay is over. The move, scale and
// timings come from the request.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class PropFlyPfx : public PfxBehaviour {
    ENGINE_COMPONENT(PropFlyPfx)
public:
    engine::Text* count = nullptr;
    engine::Image* icon = nullptr;
    engine::Node* uiParticles = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
