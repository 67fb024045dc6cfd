/*
 * Shows a level's tip on one or two lines and animates its box. Init places the box, derives the
 * font size from its height and the line count, and writes the text; UpdateText later writes the
 * current tip with the same line count. In two-line mode both go through BreakInTwo, which
 * measures with the text component itself.
 */
#include "journey/views/JourneyTipView.h"

#include <algorithm>

#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDataMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyTipView);

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<JourneyTipView>([](JourneyTipView& t, engine::TemplateFieldVisitor& v) {
        v.Ref("rectTransform", t.rectTransform);
        v.Ref("wordText", t.wordText);
    });
    return true;
}();
}  // namespace

void JourneyTipView::Init(engine::Vec2 pos, engine::Vec2 size, const std::string& tip) {
    if (rectTransform) {
        rectTransform->SetSizeDelta(size);
        rectTransform->SetAnchoredPosition(pos);
    }
    // The height of one line, whichever number of lines the tip takes.
    _fontSize = _lines == 2 ? size.y / 2 : size.y;
    if (!wordText) return;
    ShowText(tip);
    wordText->color = _normalColor;
}

void JourneyTipView::UpdateText(bool /*anim*/) {
    JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    if (wordText && journey) ShowText(journey->GetWordTip());
}

void JourneyTipView::ShowText(const std::string& tip) {
    if (_lines == 1) {
        wordText->text = tip;
        return;
    }
    engine::Text* text = wordText;
    // The raw pointer is fine in the measuring function because BreakInTwo calls it only before
    // returning.
    wordText->text = BreakInTwo(tip, [text](std::string_view line) { return text->GetPreferredValues(line).x; });
}

// Tries every gap between words and keeps the one whose wider line is narrowest. At one unit per
// character, "aa bb cccc" gives 7 for the first gap and 5 for the second, so it becomes "aa
// bb\ncccc". On a tie the earlier gap stays.
std::string JourneyTipView::BreakInTwo(const std::string& text, const std::function<float(std::string_view)>& width) {
    std::string best = text;
    float bestWidth = 0;
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        // A blank at either end, or one of a run, breaks between no words.
        const size_t end = text.find_last_not_of(' ', at);
        const size_t next = text.find_first_not_of(' ', at);
        // The test of `end` must come first: for a leading blank `at` is 0, and `at - 1` would
        // reach outside the text.
        if (end == std::string::npos || next == std::string::npos || text[at - 1] == ' ') continue;
        const std::string_view all(text);
        const float wider = std::max(width(all.substr(0, end + 1)), width(all.substr(next)));
        // `best` still equals `text` only until the first break is taken, so the initial width of
        // 0 is never compared.
        if (best == text || wider < bestWidth) {
            best = text.substr(0, end + 1) + "\n" + text.substr(next);
            bestWidth = wider;
        }
    }
    return best;
}

// Both tweens start at `begin` and run side by side. The stored font size does not follow the new
// height; a caller that needs it changed uses SetFontSize.
void JourneyTipView::MoveAndScaleTo(const PosAndSizeInfo& info, const engine::SequencePtr& sequence, float begin) {
    if (!sequence || !rectTransform) return;
    sequence->Insert(begin, engine::UiTweens::AnchorPos(rectTransform, {info.TargetPos.x, info.TargetPos.y}, 0.5f));
    sequence->Insert(begin, engine::UiTweens::SizeDelta(rectTransform, {info.TargetSize.x, info.TargetSize.y}, 0.5f));
}

}  // namespace game
