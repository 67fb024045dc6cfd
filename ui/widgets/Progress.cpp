#include "ui/widgets/Progress.h"

#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Selectable.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Progress);

void Progress::UpdateProgress(float value) {
    if (slider) slider->SetValue(GetValue(value));
}

engine::TweenerPtr<float> Progress::UpdateProgressAnim(float target, float time, const engine::SequencePtr& sequence) {
    if (!slider) return nullptr;
    auto tween = engine::UiTweens::SliderValue(slider, GetValue(target), time);
    if (sequence) sequence->Append(tween);
    return tween;
}

void Progress::ReadTemplate(const engine::TemplateReader& reader) {
    reader.Ref("slider", &slider);
    leftOffset = reader.Float("leftOffset", leftOffset);
}

void Progress::WriteTemplate(engine::TemplateWriter& writer) const {
    writer.ComponentRef("slider", slider);
    writer.Float("leftOffset", leftOffset);
}

}  // namespace game
