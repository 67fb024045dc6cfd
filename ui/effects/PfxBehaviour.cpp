/*
 * Holds the settings an effect template can carry and merges them into a request. Each setting has
 * a value that means "not set", and the two Apply methods copy a field only when it differs from
 * that or is above zero. ReadTemplate and WriteTemplate use the same keys, so a new setting has to
 * be added to both and to one Apply method.
 */
#include "ui/effects/PfxBehaviour.h"

#include "engine/object/ComponentFactory.h"
#include "ui/effects/PfxScriptKit.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PfxBehaviour);

namespace {
// The position in this list is cast to and from engine::LoopType, so the order must match that
// enum's values.
constexpr std::initializer_list<const char*> kLoopTypes = {"Restart", "Yoyo", "Incremental"};

// A missing key quietly keeps the fallback; an unknown name is reported and then keeps it too.
engine::Ease ReadEase(const engine::TemplateReader& r, std::string_view key, engine::Ease fallback) {
    if (!r.Has(key)) return fallback;
    const std::string name = r.String(key);
    if (auto ease = engine::ease::FromName(name)) return *ease;
    r.Error("unknown ease " + name);
    return fallback;
}

}  // namespace

// Numbers count as set only above zero: a template Rotation of 0 leaves a request's 90 in place,
// while 45 replaces it. IsWorld can switch the flag on but not off.
void PfxBehaviour::ApplyPlacement(PfxInfo& info) const {
    if (IsWorld) info.IsWorld = true;
    if (!PfxInfo::Equal(OriginScale, PfxInfo::InvalidScale)) info.OriginScale = OriginScale;
    if (Rotation > 0) info.Rotation = Rotation;
    if (SoringOrder > 0) info.SoringOrder = SoringOrder;
}

void PfxBehaviour::ApplyTimings(PfxInfo& info) const {
    if (!PfxInfo::Equal(TargetScale, PfxInfo::InvalidScale)) info.TargetScale = TargetScale;
    if (DelayTime > 0) info.DelayTime = DelayTime;
    if (StayTime > 0) info.StayTime = StayTime;
    if (Duration > 0) info.Duration = Duration;
    // Linear doubles as "not set", so a template with Linear keeps the ease that the request asked
    // for.
    if (EaseX != engine::Ease::Linear) info.EaseX = EaseX;
    if (EaseY != engine::Ease::Linear) info.EaseY = EaseY;
    if (CurveX.HasKeys()) info.CurveX = CurveX;
    if (CurveY.HasKeys()) info.CurveY = CurveY;
    if (IsLoop) info.IsLoop = true;
    if (LoopType != engine::LoopType::Restart) info.LoopType = LoopType;
    if (DelayDestroy > 0) info.DelayDestroy = DelayDestroy;
}

void PfxBehaviour::ReadTemplate(const engine::TemplateReader& r) {
    // The current value is passed as the default, so a key absent from the template leaves the
    // field as it was.
    IsWorld = r.Bool("IsWorld", IsWorld);
    SoringOrder = r.Int("SoringOrder", SoringOrder);
    Rotation = r.Float("Rotation", Rotation);
    OriginScale = r.V3("OriginScale", OriginScale);
    TargetScale = r.V3("TargetScale", TargetScale);
    DelayTime = r.Float("DelayTime", DelayTime);
    StayTime = r.Float("StayTime", StayTime);
    Duration = r.Float("Duration", Duration);
    EaseX = ReadEase(r, "EaseX", EaseX);
    EaseY = ReadEase(r, "EaseY", EaseY);
    PfxScriptKit::ReadCurve(r, "CurveX", CurveX);
    PfxScriptKit::ReadCurve(r, "CurveY", CurveY);
    IsLoop = r.Bool("IsLoop", IsLoop);
    LoopType = static_cast<engine::LoopType>(r.Enum("LoopType", kLoopTypes, static_cast<int>(LoopType)));
    DelayDestroy = r.Float("DelayDestroy", DelayDestroy);
}

void PfxBehaviour::WriteTemplate(engine::TemplateWriter& w) const {
    w.Bool("IsWorld", IsWorld);
    w.Int("SoringOrder", SoringOrder);
    w.Float("Rotation", Rotation);
    w.V3("OriginScale", OriginScale);
    w.V3("TargetScale", TargetScale);
    w.Float("DelayTime", DelayTime);
    w.Float("StayTime", StayTime);
    w.Float("Duration", Duration);
    w.String("EaseX", std::string(engine::ease::Name(EaseX)));
    w.String("EaseY", std::string(engine::ease::Name(EaseY)));
    PfxScriptKit::WriteCurve(w, "CurveX", CurveX);
    PfxScriptKit::WriteCurve(w, "CurveY", CurveY);
    w.Bool("IsLoop", IsLoop);
    w.Enum("LoopType", kLoopTypes, static_cast<int>(LoopType));
    w.Float("DelayDestroy", DelayDestroy);
}

}  // namespace game
