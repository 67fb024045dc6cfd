/*
 * Builds one sequence in which the hints leave a shared start point at staggered times and fly to
 * the request's target. Horizontal and vertical movement are separate tweens with their own
 * curves, which is what bends the path. An arriving hint sends its own message and hides, and the
 * request's callback runs once at the end of the whole sequence.
 */
#include "ui/effects/HintFlyPfx.h"

#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HintFlyPfx);

void HintFlyPfx::OnEnter(const PfxInfo& info) {
    PfxBehaviour::OnEnter(info);
    _callback = info.Callback();
    // An unset scale in the request means full size; z stays 1 in both the start and the end
    // scale.
    const engine::Vec3 fromScale =
        PfxInfo::Equal(info.OriginScale, PfxInfo::InvalidScale) ? engine::Vec3::One() : info.OriginScale;
    const engine::Vec3 toScale =
        PfxInfo::Equal(info.TargetScale, PfxInfo::InvalidScale) ? engine::Vec3::One() : info.TargetScale;
    for (engine::Node* hint : hints) {
        if (!hint) continue;
        hint->SetLocalScale({fromScale.x, fromScale.y, 1});
        hint->SetActive(true);
    }
    const engine::Vec3 start = beginPos ? beginPos->Position() : GetNode()->Position();
    const engine::Vec3 end = info.TargetPos;
    auto sequence = engine::Tweens::MakeSequence();
    sequence->SetTarget(GetNode());
    for (int i = static_cast<int>(hints.size()) - 1; i >= 0; --i) {
        engine::Node* hint = hints[static_cast<size_t>(i)];
        if (!hint) continue;
        hint->SetPosition(start);
        hint->SetActive(false);
        // The delay comes from the slot index, so hint 0 leaves at 0, hint 1 at 0.1 and hint 2 at
        // 0.2, and an empty slot still keeps its gap.
        const float at = static_cast<float>(i) * 0.1f;
        sequence->InsertCallback(at, [hint] { hint->SetActive(true); });
        auto x = engine::Tweens::MoveX(hint, end.x, FlyTime);
        x->SetEase(horizontalCurve);
        x->OnComplete([hint] {
            Messager::Dispatch<>(MessageCmd::JourneyHintCollect);
            hint->SetActive(false);
        });
        auto y = engine::Tweens::MoveY(hint, end.y, FlyTime);
        y->SetEase(verticalCurve);
        sequence->Insert(at, x);
        sequence->Insert(at, y);
        sequence->Insert(at, engine::Tweens::Scale(hint, engine::Vec3{toScale.x, toScale.y, 1}, FlyTime));
    }
    // Appended after the loop's inserts, so it follows the last arrival. The callback is moved to
    // a local first, so a new OnEnter made from inside it can store another one.
    sequence->AppendCallback([this] {
        if (auto done = std::move(_callback)) done();
    });
}

void HintFlyPfx::ReadTemplate(const engine::TemplateReader& r) {
    PfxBehaviour::ReadTemplate(r);
    PfxScriptKit::ReadNodes(r, "hints", GetNode(), hints);
    r.NodeRef("beginPos", &beginPos);
    PfxScriptKit::ReadCurve(r, "horizontalCurve", horizontalCurve);
    PfxScriptKit::ReadCurve(r, "verticalCurve", verticalCurve);
}

void HintFlyPfx::WriteTemplate(engine::TemplateWriter& w) const {
    PfxBehaviour::WriteTemplate(w);
    PfxScriptKit::WriteNodes(w, "hints", hints);
    w.NodeRef("beginPos", beginPos);
    PfxScriptKit::WriteCurve(w, "horizontalCurve", horizontalCurve);
    PfxScriptKit::WriteCurve(w, "verticalCurve", verticalCurve);
}

}  // namespace game
