/*
 * Plays the clip animation between the base class's enter and exit hooks: it starts after the base
 * has entered and stops before the base exits. The reference may be null, and then only the base
 * hooks run.
 */
#include "ui/effects/AnimationPfx.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AnimationPfx);

void AnimationPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (_animation) _animation->Play();
}

void AnimationPfx::OnExit() {
    if (_animation) _animation->Stop();
    PfxBehaviour::OnExit();
}

void AnimationPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("_animation", &_animation);
}

void AnimationPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("_animation", _animation);
}

}  // namespace game
