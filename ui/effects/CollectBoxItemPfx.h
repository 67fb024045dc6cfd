#pragma once
// The collected box-item badge: its images are shown by the template; the script adds nothing to the hooks.
#include "engine/ui/Image.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CollectBoxItemPfx : public PfxBehaviour {
    ENGINE_COMPONENT(CollectBoxItemPfx)
public:
    engine::Image* chrysalis = nullptr;
    engine::Image* chrysalisAd = nullptr;
    engine::Image* hintAd = nullptr;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
