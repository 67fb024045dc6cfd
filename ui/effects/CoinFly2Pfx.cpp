/*
 * Builds one tween sequence per showing that launches the coins in turn and then runs the
 * request's callback. OnEnter needs both a counter to fly to and a start point; lacking either, it
 * hands the coins and the callback to NoFlight and builds no sequence. Empty slots in the coin
 * list are skipped, yet they keep their place in the timing.
 */
#include "ui/effects/CoinFly2Pfx.h"

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CoinFly2Pfx);

void CoinFly2Pfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    _callback = info.Callback();
    engine::Node* target = PfxScriptKit::CoinTarget();
    if (!target || !beginPos) {
        PfxScriptKit::NoFlight(coins, _callback);
        return;
    }
    for (engine::Node* coin : coins) {
        if (!coin) continue;
        coin->SetLocalScale({0.6f, 0.6f, 0.6f});
        coin->SetActive(true);
    }
    const engine::Vec3 start = beginPos->Position();
    const engine::Vec3 end = target->Position();
    if (coinCollectFx) coinCollectFx->GetNode()->SetPosition(end);
    const int n = static_cast<int>(coins.size());
    auto sequence = engine::Tweens::MakeSequence();
    // Tied to the effect's own node, because that is the target the manager kills when it parks
    // the instance; the tweens inside act on the coins.
    sequence->SetTarget(GetNode());
    for (int i = n - 1; i >= 0; --i) {
        engine::Node* coin = coins[static_cast<size_t>(i)];
        if (!coin) continue;
        coin->SetPosition(start);
        coin->SetActive(false);
        // Three coins start at 0, 0.1 and 0.2 s; the last lands at about 0.87 s, and the appended
        // callback follows.
        const float at = static_cast<float>(i) * 0.1f;
        const int share = PfxScriptKit::Share(i, info.arg0, n);
        // Each coin waits hidden at the start point until its turn.
        sequence->InsertCallback(at, [coin] { coin->SetActive(true); });
        auto x = engine::Tweens::MoveX(coin, end.x, FlyTime);
        x->SetEase(horizontalCurve);
        engine::ParticleSystem* fx = coinCollectFx;
        x->OnComplete([coin, share, fx] {
            // Each landing bursts anew.
            if (fx) {
                fx->Stop(false);
                fx->Play(false);
            }
            PfxScriptKit::CoinArrived(coin, share);
        });
        auto y = engine::Tweens::MoveY(coin, end.y, FlyTime);
        y->SetEase(verticalCurve);
        sequence->Insert(at, x);
        sequence->Insert(at, y);
        sequence->Insert(at, engine::Tweens::Scale(coin, 1.0f, FlyTime));
    }
    sequence->AppendCallback([this] {
        // The callback is moved to a local first, so a call that shows this instance again can set
        // _callback without replacing the function being run.
        if (auto done = std::move(_callback)) done();
    });
}

void CoinFly2Pfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    PfxScriptKit::ReadNodes(r, "coins", GetNode(), coins);
    r.NodeRef("beginPos", &beginPos);
    PfxScriptKit::ReadCurve(r, "horizontalCurve", horizontalCurve);
    PfxScriptKit::ReadCurve(r, "verticalCurve", verticalCurve);
    r.Ref("coinCollectFx", &coinCollectFx);
}

void CoinFly2Pfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    PfxScriptKit::WriteNodes(w, "coins", coins);
    w.NodeRef("beginPos", beginPos);
    PfxScriptKit::WriteCurve(w, "horizontalCurve", horizontalCurve);
    PfxScriptKit::WriteCurve(w, "verticalCurve", verticalCurve);
    w.ComponentRef("coinCollectFx", coinCollectFx);
}

}  // namespace game
