/*
 * Shows a collected box item in flight. OnEnter takes the item type from the info and sets up
 * boxItem with it; OnExit uses the stored type to decide whether a coin is due.
 */
#include "play/effects/BoxItemCollectPfx.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/object/ComponentFactory.h"
#include "play/views/BoxItem.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoxItemCollectPfx);

void BoxItemCollectPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    // The keys must match those in WriteTemplate, or a written template loses its references on
    // reading.
    r.Ref("boxItem", &boxItem);
    r.Ref("anim", &anim);
}

void BoxItemCollectPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    w.ComponentRef("boxItem", boxItem);
    w.ComponentRef("anim", anim);
}

void BoxItemCollectPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    // The cast is unchecked, so arg0 must hold a CollectItemType value.
    _collectItemType = static_cast<CollectItemType>(info.arg0);
    if (boxItem) boxItem->Init(_collectItemType);
    if (_collectItemType == CollectItemType::Chrysalis && anim) anim->Play();
}

void BoxItemCollectPfx::OnExit() {
    // A coin box pays its coin into the counter's display when the flight lands.
    if (_collectItemType == CollectItemType::Bonus) PfxScriptKit::CoinArrived(nullptr, 1);
    PfxBehaviour::OnExit();
}

}  // namespace game
