/*
 * Builds the four kinds once, on first use, in one heap object that is never deleted, and binds
 * the public references to its members.
 */
#include "ui/framework/PopupType.h"

namespace game {

struct PopupTypeValues {
    // The framework's own kinds come first in the family's list.
    const BasePopupType& first = BasePopupType::None;
    BasePopupType Full{3, "Full"}, Part{4, "Part"}, Anim{5, "Anim"}, GuideAnim{6, "GuideAnim"};

    static PopupTypeValues& Get() {
        // Built on the first call, so whichever reference initialises first finds the values
        // ready.
        static PopupTypeValues* values = new PopupTypeValues();
        return *values;
    }
};

const BasePopupType& PopupType::Full = PopupTypeValues::Get().Full;
const BasePopupType& PopupType::Part = PopupTypeValues::Get().Part;
const BasePopupType& PopupType::Anim = PopupTypeValues::Get().Anim;
const BasePopupType& PopupType::GuideAnim = PopupTypeValues::Get().GuideAnim;

}  // namespace game
