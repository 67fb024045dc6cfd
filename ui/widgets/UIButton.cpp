#include "ui/widgets/UIButton.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIButton);

}  // namespace game
