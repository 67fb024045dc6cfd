#pragma once
// Coins bursting out and flying along a bent path to the coin counter; each arrival adds its share of the
// request's coins to the display, and the request's callback runs when the last has landed.
#include <functional>
#include <vector>

#include "engine/anim/ClipAnimation.h"
#include "ui/effects/PfxBehaviour.h"

namespace game {

class CoinFlyPfx : public PfxBehaviour {
    ENGINE_COMPONENT(CoinFlyPfx)
public:
    static constexpr float FlyTime = 0.6666667f;

    std::vector<engine::Node*> coins;
    engine::Node* beginPos = nullptr;
    std::vector<engine::ClipAnimation*> anim;  // one per coin, with its "CoinRandom {i+2}" burst
    std::vector<engine::Node*> uiParticlesList;
    std::function<void()> _callback;

    void OnEnter(const PfxInfo& info) override;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

private:
    std::vector<engine::Vec3> _coinHome;  // where the template puts the coins; a reused instance starts there
};

}  // namespace game
