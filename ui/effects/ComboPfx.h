#pragma once
// The combo badge: the sprite of the combo number, hidden when a newer combo badge is announced.
#include <memory>
#include <vector>

#include "engine/anim/ClipAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class ComboPfx : public PfxBehaviour {
    ENGINE_COMPONENT(ComboPfx)
public:
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::ClipAnimation* anim = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    void OnEnter(const PfxInfo& info) override;
    void OnExit() override;
    void OnDestroy() override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

private:
    void OnShowNewCombo();
    bool _subscribed = false;
};

}  // namespace game
