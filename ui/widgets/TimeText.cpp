/*
 * Writes a time into up to three labels and hides those a shorter format has no use for. The
 * longer UpdateTime overloads fill their own label and pass the rest down, so a label's text is
 * set in one place, and labels that were not bound are skipped.
 */
#include "ui/widgets/TimeText.h"

#include "core/StringUtils.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TimeText);

namespace {
const bool kFields = (engine::TemplateFields::Register<TimeText>(&TimeText::Fields), true);
}  // namespace

namespace {
void Show(engine::Text* label, int value) {
    if (label) label->SetText(StringUtils::GetTime60String(value));
}
void Hide(engine::Text* label) {
    if (label) label->GetNode()->SetActive(false);
}
}  // namespace

void TimeText::Init(TimeType timeType) {
    if (timeType == TimeType::MinuteSecond) {
        Hide(hourText);
    } else if (timeType == TimeType::Second) {
        // Hiding switches off the label's node, and no format switches one on again, so going back
        // to a longer format needs the caller to do it.
        Hide(hourText);
        Hide(minuteText);
    }
}

void TimeText::UpdateTime(int hour, int minute, int second) {
    Show(hourText, hour);
    UpdateTime(minute, second);
}

void TimeText::UpdateTime(int minute, int second) {
    Show(minuteText, minute);
    UpdateTime(second);
}

void TimeText::UpdateTime(int second) {
    Show(secondText, second);
}

void TimeText::Fields(TimeText& c, engine::TemplateFieldVisitor& v) {
    v.Ref("hourText", c.hourText);
    v.Ref("minuteText", c.minuteText);
    v.Ref("secondText", c.secondText);
}

}  // namespace game
