/*
 * Plays the swell and the colour change of a flying crumb in one sequence, and leaves the movement
 * to others. Without a text only the base effect runs.
 */
#include "play/effects/CrumbsFlyPfx.h"

#include <algorithm>

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "play/model/PlayDefine.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CrumbsFlyPfx);

void CrumbsFlyPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (!text) return;
    text->SetText(info.Text());
    text->color = PlayDefine::FindColor;
    engine::Tweens::KillAndReset(_scale);
    engine::Node* node = text->GetNode();
    _scale = engine::Tweens::MakeSequence();
    _scale->Append(engine::Tweens::Scale(node, 1.2f, 0.15f));
    // The shrink gets what the swell leaves: a Duration of 0.5 gives 0.35 s. Below 0.15 the clamp
    // makes it zero rather than negative, though the swell still takes its full 0.15 s.
    _scale->Append(engine::Tweens::Scale(node, 1.0f, std::max(0.0f, info.Duration - 0.15f)));
    _scale->Insert(0, engine::UiTweens::ColorTo(text, PlayDefine::NormalColor, info.Duration));
}

void CrumbsFlyPfx::OnDestroy() {
    engine::Tweens::KillAndReset(_scale);
}

void CrumbsFlyPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("text", &text);
}

void CrumbsFlyPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("text", text);
}

}  // namespace game
