/*
 * Registers the side-bar button's press feedback as an engine component.
 */
#include "play/views/ButtonScaleSideItem.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonScaleSideItem);

}  // namespace game
