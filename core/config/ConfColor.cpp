/*
 * Rebuilds the colour sets; a duplicate ID ends the build.
 */
#include "core/config/ConfColor.h"

namespace game {

void ConfColor::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfColor>(loader, Data);
}

}  // namespace game
