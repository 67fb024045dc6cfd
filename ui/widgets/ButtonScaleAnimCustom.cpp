#include "ui/widgets/ButtonScaleAnimCustom.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonScaleAnimCustom);

}  // namespace game
