#pragma once
// A letter box's coin or chrysalis leaving its box: the icon of that kind, a chrysalis plays its clip in
// place, a coin flies to the coin counter (the request's move) and is credited on screen when it lands.
#include "play/model/CollectItemType.h"
#include "ui/effects/PfxBehaviour.h"

namespace engine {
class ClipAnimation;
}

namespace game {

class BoxItem;

class BoxItemCollectPfx : public PfxBehaviour {
    ENGINE_COMPONENT(BoxItemCollectPfx)
public:
    BoxItem* boxItem = nullptr;
    engine::ClipAnimation* anim = nullptr;

    void OnEnter(const PfxInfo& info) override;
    void OnExit() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

private:
    CollectItemType _collectItemType = CollectItemType::None;
};

}  // namespace game
