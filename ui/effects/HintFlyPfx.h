#pragma once
// Hint icons flying one after another from the template's start point to the request's target; each arrival
// tells the journey map a hint came in.
#include <functional>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class HintFlyPfx : public PfxBehaviour {
    ENGINE_COMPONENT(HintFlyPfx)
public:
    static constexpr float FlyTime = 0.6666667f;
    static constexpr float FinalDuration = 0.6666667f;

    std::vector<engine::Node*> hints;
    engine::Node* beginPos = nullptr;
    engine::AnimationCurve horizontalCurve;
    engine::AnimationCurve verticalCurve;
    std::function<void()> _callback;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
