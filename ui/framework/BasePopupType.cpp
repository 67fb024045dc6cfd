/*
 * Creates the framework's four popup kinds in one holder object and binds the public references to
 * its members.
 */
#include "ui/framework/BasePopupType.h"

namespace game {

struct BasePopupTypeValues {
    BasePopupType None{0, "None"}, Up{1, "Up"}, Down{2, "Down"}, Scale{3, "Scale"};

    static BasePopupTypeValues& Get() {
        // Built on first use and never deleted, so the references below stay valid during static
        // destruction.
        static BasePopupTypeValues* values = new BasePopupTypeValues();
        return *values;
    }
};

const BasePopupType& BasePopupType::None = BasePopupTypeValues::Get().None;
const BasePopupType& BasePopupType::Up = BasePopupTypeValues::Get().Up;
const BasePopupType& BasePopupType::Down = BasePopupTypeValues::Get().Down;
const BasePopupType& BasePopupType::Scale = BasePopupTypeValues::Get().Scale;

}  // namespace game
