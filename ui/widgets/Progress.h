#pragma once
// A progress bar whose first `leftOffset` of the bar is always filled: a value v shows as
// leftOffset + (1 - leftOffset) x v.
#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Slider;
}

namespace game {

class Progress : public engine::Component {
    ENGINE_COMPONENT(Progress)
public:
    engine::Slider* slider = nullptr;
    float leftOffset = 0;

    void UpdateProgress(float value);
    float GetValue(float value) const { return leftOffset + (1 - leftOffset) * value; }
    // Tweens the bar to `target` in `time` seconds, as a step of `sequence` when one is given.
    engine::TweenerPtr<float> UpdateProgressAnim(float target, float time,
                                                 const engine::SequencePtr& sequence = nullptr);

    static void Fields(Progress& c, engine::TemplateFieldVisitor& v);
};

}  // namespace game
