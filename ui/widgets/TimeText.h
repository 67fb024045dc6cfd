#pragma once
// A clock of two-digit labels: hours, minutes and seconds, or fewer of them.
#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}

namespace game {

class TimeText : public engine::Component {
    ENGINE_COMPONENT(TimeText)
public:
    enum class TimeType { HourMinuteSecond = 0, MinuteSecond = 1, Second = 2 };

    engine::Text* hourText = nullptr;
    engine::Text* minuteText = nullptr;
    engine::Text* secondText = nullptr;

    // MinuteSecond hides the hours, Second the hours and minutes; labels hidden before stay hidden.
    void Init(TimeType timeType);
    void UpdateTime(int hour, int minute, int second);
    void UpdateTime(int minute, int second);
    void UpdateTime(int second);

    static void Fields(TimeText& c, engine::TemplateFieldVisitor& v);
};

}  // namespace game
