#pragma once
// A reward pop: an icon with its count grows in, holds, then rises while it fades.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CommonRewardPfx : public PfxBehaviour {
    ENGINE_COMPONENT(CommonRewardPfx)
public:
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Node* effect = nullptr;
    engine::Text* count = nullptr;
    engine::Image* icon = nullptr;
    engine::Node* scale = nullptr;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
