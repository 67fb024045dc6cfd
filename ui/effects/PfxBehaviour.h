#pragma once
// The base of every effect script: one sits on the root of each effect template. Its fields are the
// template's own settings, and each one that is set overrides the request; the hooks mark the script's start
// and end.
#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"
#include "ui/effects/PfxInfo.h"

namespace game {

class PfxBehaviour : public engine::Component, public engine::TemplateSerializable {
    ENGINE_COMPONENT(PfxBehaviour)
public:
    bool IsWorld = false;
    int SoringOrder = -1;
    float Rotation = -1;
    engine::Vec3 OriginScale = PfxInfo::InvalidScale;
    engine::Vec3 TargetScale = PfxInfo::InvalidScale;
    float DelayTime = -1;
    float StayTime = -1;
    float Duration = -1;
    engine::Ease EaseX = engine::Ease::Linear;
    engine::Ease EaseY = engine::Ease::Linear;
    engine::AnimationCurve CurveX;
    engine::AnimationCurve CurveY;
    bool IsLoop = false;
    engine::LoopType LoopType = engine::LoopType::Restart;
    float DelayDestroy = -1;

    // The script starts, with every override already in the request.
    virtual void OnEnter(const PfxInfo& info) { (void)info; }
    // The script ends.
    virtual void OnExit() {}

    // Copies the settings that are set into the request: the placement ones (CreatePfx) and the timing ones
    // (Show). The table of what counts as set is in the field order above.
    void ApplyPlacement(PfxInfo& info) const;
    void ApplyTimings(PfxInfo& info) const;

    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;
};

}  // namespace game
