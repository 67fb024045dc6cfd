#pragma once
// An effect that plays its clip animation's default clip for as long as it is shown.
#include "engine/anim/ClipAnimation.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class AnimationPfx : public PfxBehaviour {
    ENGINE_COMPONENT(AnimationPfx)
public:
    engine::ClipAnimation* _animation = nullptr;

    void OnEnter(const PfxInfo& info) override;
    void OnExit() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
