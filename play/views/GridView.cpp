/*
 * Registers GridView with the component factory, so it can be created by class name.
 */
#include "play/views/GridView.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GridView);

}  // namespace game
