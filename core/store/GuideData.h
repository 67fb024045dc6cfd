/*
 * Remembers how often and when the notification prompt was shown, when the tracking prompt was,
 * and the first tracking state; constructed and reset values agree.
 */
#pragma once
// Prompts for notifications and tracking permission.
#include "core/store/FirstAttState.h"
#include "core/store/IStoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class GuideData : public IStoreData {
public:
    int PushShowCount = 0;
    engine::DateTime PushLastShowTime = engine::DateTime::MinValue();
    engine::DateTime AttLastShowTime = engine::DateTime::MinValue();
    ::game::FirstAttState FirstAttState = ::game::FirstAttState::None;

    void Reset() {
        PushShowCount = 0;
        PushLastShowTime = engine::DateTime::MinValue();
        AttLastShowTime = engine::DateTime::MinValue();
        // Inside this class the member hides the enum of the same name, so the type needs its
        // namespace in front.
        FirstAttState = ::game::FirstAttState::None;
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("PushShowCount", self.PushShowCount);
        v("PushLastShowTime", self.PushLastShowTime);
        v("AttLastShowTime", self.AttLastShowTime);
        v("FirstAttState", self.FirstAttState);
    }
};

}  // namespace game
