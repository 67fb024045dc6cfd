/*
 * Drives a slider at once or through a tween, both passing the value through GetValue so that they
 * agree on where it shows.
 */
#include "ui/widgets/Progress.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Selectable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Progress);

namespace {
// The comma expression exists for its side effect: registering the fields during static
// initialisation.
const bool kFields = (engine::TemplateFields::Register<Progress>(&Progress::Fields), true);
}  // namespace

void Progress::UpdateProgress(float value) {
    if (slider) slider->SetValue(GetValue(value));
}

engine::TweenerPtr<float> Progress::UpdateProgressAnim(float target, float time, const engine::SequencePtr& sequence) {
    // With leftOffset 0.2, a target of 0.5 tweens the slider to 0.6.
    if (!slider) return nullptr;
    auto tween = engine::UiTweens::SliderValue(slider, GetValue(target), time);
    if (sequence) sequence->Append(tween);
    return tween;
}

void Progress::Fields(Progress& c, engine::TemplateFieldVisitor& v) {
    v.Ref("slider", c.slider);
    v.Field("leftOffset", c.leftOffset);
}

}  // namespace game
