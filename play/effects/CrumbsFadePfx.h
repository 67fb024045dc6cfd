#pragma once
// A journey letter crumb fading in on its box over the request's duration, with a small bounce.
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CrumbsFadePfx : public PfxBehaviour {
    ENGINE_COMPONENT(CrumbsFadePfx)
public:
    engine::Text* text = nullptr;
    engine::SequencePtr _fadeSequence;

    void OnEnter(const PfxInfo& info) override;
    void OnDestroy() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
