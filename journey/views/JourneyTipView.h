#pragma once
// The tip line of an Initials level, above its answer rows: how many words are still to find and the letters
// they start with. The page places it and moves it when the rows below it grow.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Sequence.h"
#include "play/views/PosAndSizeInfo.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class JourneyTipView : public engine::Component {
    ENGINE_COMPONENT(JourneyTipView)
public:
    engine::RectTransform* rectTransform = nullptr;
    engine::Text* wordText = nullptr;

    virtual void Init(engine::Vec2 pos, engine::Vec2 size, const std::string& tip);
    // The tip as the level now stands (words still to find).
    void UpdateText(bool anim = false);
    // A 0.5 s move and resize inserted into `sequence` at `begin`.
    void MoveAndScaleTo(const PosAndSizeInfo& info, const engine::SequencePtr& sequence, float begin);

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

private:
    float _fontSize = 0;
    engine::Color _normalColor{0.15f, 0.15f, 0.15f, 1};
};

}  // namespace game
