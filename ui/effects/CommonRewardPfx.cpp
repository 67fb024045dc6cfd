/*
 * Plays one reward pop as a tween sequence that OnEnter builds from the request: arg0 becomes the
 * count, the sprite argument the icon, and OriginScale.x the height of the rise. The scale node
 * carries the growth and the rise, while canvasGroup carries the fades.
 */
#include "ui/effects/CommonRewardPfx.h"

#include <string>

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CommonRewardPfx);

void CommonRewardPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (canvasGroup) canvasGroup->alpha = 0;
    if (effect) effect->SetActive(false);
    if (count) count->SetText("x" + std::to_string(info.arg0));
    const auto sprite = info.SpriteArg();
    if (icon) icon->sprite = sprite;
    // A negative x, as in InvalidScale, means no scale was requested and gives a rise of 1; an x
    // of 0.5 gives a rise of 0.5.
    const float rise = info.OriginScale.x < 0 ? 1.0f : info.OriginScale.x;
    if (icon && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        // Keeps the sprite's proportions by shrinking the shorter side: 200x100 gives {1, 0.5, 1},
        // 100x200 gives {0.5, 1, 1}.
        const engine::Vec2 size = sprite->size();
        icon->GetNode()->SetLocalScale(size.x > size.y ? engine::Vec3{1, size.y / size.x, 1}
                                                       : engine::Vec3{size.x / size.y, 1, 1});
    }
    // Stops a sequence left from an earlier OnEnter, found by the id set below, so two never drive
    // the same nodes.
    engine::Tweens::Kill(static_cast<const void*>(this));
    if (!scale) return;
    scale->SetLocalScale({0, 0, 0});
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetId(static_cast<const void*>(this));
    sequence->SetTarget(GetNode());
    sequence->SetDelay(0.167f);
    auto grow = engine::Tweens::Scale(scale, 1.0f, 0.3f);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Append(grow);
    if (canvasGroup) sequence->Join(engine::UiTweens::Fade(canvasGroup, 1, 0.3f));
    engine::Node* shown = effect;
    sequence->AppendCallback([shown] {
        if (shown) shown->SetActive(true);
    });
    sequence->AppendInterval(0.7f);
    // Growth takes 0 to 0.3 and the hold lasts until 1.0, where rise and fade-out start together.
    // The end height is computed now, from the position before the sequence runs.
    sequence->Insert(1.0f, engine::Tweens::MoveY(scale, scale->Position().y + rise, 0.2f));
    if (canvasGroup) sequence->Insert(1.0f, engine::UiTweens::Fade(canvasGroup, 0, 0.2f));
}

void CommonRewardPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("canvasGroup", &canvasGroup);
    r.NodeRef("effect", &effect);
    r.Ref("count", &count);
    r.Ref("icon", &icon);
    r.NodeRef("scale", &scale);
}

void CommonRewardPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("canvasGroup", canvasGroup);
    w.NodeRef("effect", effect);
    w.ComponentRef("count", count);
    w.ComponentRef("icon", icon);
    w.NodeRef("scale", scale);
}

}  // namespace game
