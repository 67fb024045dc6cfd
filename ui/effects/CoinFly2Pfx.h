#pragma once
// Coins flying one after another on two curves (x and y eased apart) from the template's start point to the
// coin counter; each arrival adds its share of the request's coins to the display.
#include <functional>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CoinFly2Pfx : public PfxBehaviour {
    ENGINE_COMPONENT(CoinFly2Pfx)
public:
    static constexpr float FlyTime = 0.6666667f;
    // The whole flight of five coins: the last starts 0.4 s in.
    static constexpr float FinalDuration = 1.0666667f;

    std::vector<engine::Node*> coins;
    engine::Node* beginPos = nullptr;
    engine::AnimationCurve horizontalCurve;
    engine::AnimationCurve verticalCurve;
    engine::ParticleSystem* coinCollectFx = nullptr;
    std::function<void()> _callback;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
