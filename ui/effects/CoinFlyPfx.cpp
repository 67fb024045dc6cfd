/*
 * Lets each coin play its burst clip, then sends it along one shared path to the counter, all
 * timed by a single sequence. OnEnter restores the coins to their template places first, since an
 * earlier flight left them elsewhere. Without a counter or a start point, NoFlight takes over the
 * coins and the callback.
 */
#include "ui/effects/CoinFlyPfx.h"

#include <string>

#include "core/MathUtils.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CoinFlyPfx);

void CoinFlyPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    _callback = info.Callback();
    // Recorded on the first showing, before any flight has moved the coins; later the sizes match
    // and the saved places stay. A null coin gets a zero entry so that indexes keep matching.
    if (_coinHome.size() != coins.size()) {
        _coinHome.clear();
        for (engine::Node* coin : coins) _coinHome.push_back(coin ? coin->LocalPosition() : engine::Vec3{});
    }
    engine::Node* target = PfxScriptKit::CoinTarget();
    if (!target || !beginPos) {
        PfxScriptKit::NoFlight(coins, _callback);
        return;
    }
    PfxScriptKit::PlaySound(AudioIndex::CoinShow);
    for (size_t i = 0; i < coins.size(); ++i) {
        if (!coins[i]) continue;
        coins[i]->SetLocalPosition(_coinHome[i]);
        coins[i]->SetLocalScale({0.9f, 0.9f, 0.9f});
        coins[i]->SetActive(true);
    }
    const engine::Vec3 start = beginPos->Position();
    const engine::Vec3 end = target->Position();
    for (engine::Node* sorter : uiParticlesList) PfxScriptKit::SortParticles(sorter, info.Parent.GetLive(), false);
    // The bend is a signed quarter of the distance, so it grows with the flight: a distance of 8
    // gives -2.
    const auto path = MathUtils::Bezier2Path(start, -0.25f * engine::Vec3::Distance(start, end), end, 16, 0.5f);
    const int m = anim.empty() ? static_cast<int>(coins.size()) : static_cast<int>(anim.size());
    auto sequence = engine::Tweens::MakeSequence();
    // The manager kills tweens by the effect's node when parking, so the sequence is tied to that
    // node and not to a coin.
    sequence->SetTarget(GetNode());
    for (int i = static_cast<int>(coins.size()) - 1; i >= 0; --i) {
        engine::Node* coin = coins[static_cast<size_t>(i)];
        if (!coin) continue;
        engine::ClipAnimation* clip = static_cast<size_t>(i) < anim.size() ? anim[static_cast<size_t>(i)] : nullptr;
        // A coin leaves 0.1 s after its burst ends. Coin 0 uses "CoinRandom 2"; if that lasts 0.5
        // s, it starts at 0.6 and lands at about 1.27. Without a clip it starts at 0.1.
        const float at = (clip ? clip->Length("CoinRandom " + std::to_string(i + 2)) : 0.0f) + 0.1f;
        const int share = PfxScriptKit::Share(i, info.arg0, m);
        auto fly = engine::Tweens::PathMove(coin, path, FlyTime);
        fly->SetEase(engine::Ease::Linear);
        fly->OnComplete([coin, share] { PfxScriptKit::CoinArrived(coin, share); });
        sequence->Insert(at, fly);
        sequence->Insert(at, engine::Tweens::Scale(coin, 1.0f, FlyTime));
    }
    sequence->AppendCallback([this] {
        if (auto done = std::move(_callback)) done();
    });
}

void CoinFlyPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    PfxScriptKit::ReadNodes(r, "coins", GetNode(), coins);
    r.NodeRef("beginPos", &beginPos);
    PfxScriptKit::ReadComponents(r, "anim", GetNode(), anim);
    PfxScriptKit::ReadNodes(r, "uiParticlesList", GetNode(), uiParticlesList);
}

void CoinFlyPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    PfxScriptKit::WriteNodes(w, "coins", coins);
    w.NodeRef("beginPos", beginPos);
    PfxScriptKit::WriteComponents(w, "anim", anim);
    PfxScriptKit::WriteNodes(w, "uiParticlesList", uiParticlesList);
}

}  // namespace game
