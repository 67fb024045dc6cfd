#pragma once
// The tip line of an Initials level, above its answer rows: how many words are still to find and the letters
// they start with. The page places it and moves it when the rows below it grow.
#include <functional>
#include <string>
#include <string_view>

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

    // Lines the tip is drawn on: one, or two for a tip too long for one line at the answers' size. Set
    // before Init; the text keeps them as its count changes.
    void SetLineCount(int lines) { _lines = lines < 2 ? 1 : 2; }
    int LineCount() const { return _lines; }
    // `text` broken at the blank that leaves its two lines of the likest width (`width` measures a line),
    // so no word is left alone on the second; the text itself when it has no blank between words.
    static std::string BreakInTwo(const std::string& text, const std::function<float(std::string_view)>& width);

private:
    void ShowText(const std::string& tip);

    float _fontSize = 0;
    int _lines = 1;
    engine::Color _normalColor{0.15f, 0.15f, 0.15f, 1};
};

}  // namespace game
