#include "play/effects/CrumbsFadePfx.h"

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "play/model/PlayDefine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CrumbsFadePfx);

void CrumbsFadePfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (!text) return;
    text->SetText(info.Text());
    engine::Color color = PlayDefine::NormalColor;
    color.a = 0;
    text->color = color;
    engine::Tweens::KillAndReset(_fadeSequence);
    _fadeSequence = engine::Tweens::MakeSequence();
    _fadeSequence->Append(engine::UiTweens::Fade(text, 1, info.Duration));
}

void CrumbsFadePfx::OnDestroy() {
    engine::Tweens::KillAndReset(_fadeSequence);
}

void CrumbsFadePfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("text", &text);
}

void CrumbsFadePfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("text", text);
}

}  // namespace game
