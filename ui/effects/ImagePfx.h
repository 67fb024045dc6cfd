#pragma once
// An effect that shows the request's sprite in its image.
#include "engine/ui/Image.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class ImagePfx : public PfxBehaviour {
    ENGINE_COMPONENT(ImagePfx)
public:
    engine::Image* image = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
