#include "ui/widgets/TimeText.h"

#include "core/StringUtils.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TimeText);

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

void TimeText::ReadTemplate(const engine::TemplateReader& reader) {
    reader.Ref("hourText", &hourText);
    reader.Ref("minuteText", &minuteText);
    reader.Ref("secondText", &secondText);
}

void TimeText::WriteTemplate(engine::TemplateWriter& writer) const {
    writer.ComponentRef("hourText", hourText);
    writer.ComponentRef("minuteText", minuteText);
    writer.ComponentRef("secondText", secondText);
}

}  // namespace game
