/*
 * Registers the invisible, hit-taking graphic with the engine's component factory.
 */
#include "ui/framework/UIRaycast.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIRaycast);

}  // namespace game
