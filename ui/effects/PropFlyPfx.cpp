/*
 * Fills a prop reward from its request as it enters: arg0 becomes the count text and the sprite
 * argument the icon, then a tween sequence reveals the sparkles after the stay. Parts the template
 * does not name are skipped.
 */
#include "ui/effects/PropFlyPfx.h"

#include <string>

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PropFlyPfx);

void PropFlyPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    PfxScriptKit::PlaySound(AudioIndex::RewardShow);
    if (count) count->SetText("x" + std::to_string(info.arg0));
    if (icon) {
        icon->sprite = info.SpriteArg();
        if (icon->sprite) icon->SetNativeSize();
    }
    if (!uiParticles) return;
    uiParticles->SetActive(false);
    // Inactive renderers are included because the sparkles were hidden just above.
    PfxScriptKit::SortParticles(uiParticles, info.Parent.GetLive(), true);
    // The sequence is bound to this node, so killing the node's tweens also drops the pending
    // callback. A negative stay counts as 0.
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetTarget(GetNode());
    sequence->AppendInterval(std::max(0.0f, info.StayTime));
    engine::Node* sparkles = uiParticles;
    sequence->AppendCallback([sparkles] { sparkles->SetActive(true); });
}

void PropFlyPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("count", &count);
    r.Ref("icon", &icon);
    r.NodeRef("uiParticles", &uiParticles);
}

void PropFlyPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("count", count);
    w.ComponentRef("icon", icon);
    w.NodeRef("uiParticles", uiParticles);
}

}  // namespace game
