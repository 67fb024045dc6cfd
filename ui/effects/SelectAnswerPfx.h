#pragma once
// A found answer's letter on its way to its box; the flight is the request's move and scale (or the page's
// own sequence).
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class SelectAnswerPfx : public PfxBehaviour {
    ENGINE_COMPONENT(SelectAnswerPfx)
public:
    engine::Text* text = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
