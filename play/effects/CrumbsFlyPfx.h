#pragma once
// A journey letter crumb in flight: it swells and darkens from the found colour to the normal one; the
// flight itself is the request's move or the caller's path.
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CrumbsFlyPfx : public PfxBehaviour {
    ENGINE_COMPONENT(CrumbsFlyPfx)
public:
    engine::Text* text = nullptr;
    engine::SequencePtr _scale;

    void OnEnter(const PfxInfo& info) override;
    void OnDestroy() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
