/*
 * Registers the two mask components and the raycaster with the component factory.
 */
#include "engine/ui/Mask.h"

#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectMask2D);
ENGINE_REGISTER_COMPONENT(Mask);
ENGINE_REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace engine
