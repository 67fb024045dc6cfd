/*
 * Fades a crumb's text in from transparent to the normal colour while its node pops from 0.7 to
 * above full size and settles. Entering again drops the running sequence and builds a fresh one,
 * and destroying the component kills it.
 */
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
    // It lands with a small bounce while its crumbs puff out.
    engine::Node* node = text->GetNode();
    node->SetLocalScale({0.7f, 0.7f, 1});
    _fadeSequence->Insert(0, engine::Tweens::Scale(node, engine::Vec3{1.15f, 1.15f, 1}, 0.15f));
    // Starts just as the growth ends, so the bounce takes 0.3 s in all whatever the fade's length;
    // a Duration of 0.2 would finish fading before the text settles.
    _fadeSequence->Insert(0.15f, engine::Tweens::Scale(node, engine::Vec3{1, 1, 1}, 0.15f));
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
