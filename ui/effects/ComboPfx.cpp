/*
 * Shows a combo badge with the sprite for the request's count and hides it when ShowNewCombo
 * arrives. OnEnter subscribes to that message, and OnExit or OnDestroy unsubscribes, with
 * _subscribed keeping a repeated enter from subscribing twice.
 */
#include "ui/effects/ComboPfx.h"

#include "core/D.h"
#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ComboPfx);

void ComboPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    if (!_subscribed) Messager::Add(MessageCmd::ShowNewCombo, this, &ComboPfx::OnShowNewCombo);
    _subscribed = true;
    GetNode()->SetActive(true);
    if (anim) anim->Play();
    // Combos count from 1 and sprites from 0, so combo 3 takes sprites[2]. Outside the range the
    // badge still plays, with the image it already had.
    if (info.arg0 < 1 || info.arg0 > static_cast<int>(sprites.size())) {
        D::Error("[ComboPfx] combo {0} has no sprite (the badge has {1})", info.arg0, sprites.size());
        return;
    }
    if (image) image->sprite = sprites[static_cast<size_t>(info.arg0 - 1)];
}

void ComboPfx::OnShowNewCombo() {
    // Only hides the badge; the subscription lasts until OnExit.
    GetNode()->SetActive(false);
}

void ComboPfx::OnExit() {
    Messager::Remove(MessageCmd::ShowNewCombo, this, &ComboPfx::OnShowNewCombo);
    _subscribed = false;
    PfxBehaviour::OnExit();
}

void ComboPfx::OnDestroy() {
    // However the badge goes, the bus must not keep calling it.
    if (_subscribed) Messager::Remove(MessageCmd::ShowNewCombo, this, &ComboPfx::OnShowNewCombo);
    _subscribed = false;
}

void ComboPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    r.Ref("image", &image);
    r.Ref("text", &text);
    r.Ref("anim", &anim);
    // Cleared so that a second read replaces the list instead of extending it.
    sprites.clear();
    for (const std::string& path : r.Strings("sprites")) sprites.push_back(engine::Sprite::Load(path));
}

void ComboPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("image", image);
    w.ComponentRef("text", text);
    w.ComponentRef("anim", anim);
}

}  // namespace game
