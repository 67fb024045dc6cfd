/*
 * Rebuilds the monthly tints; a null loader leaves them empty.
 */
#include "core/config/ConfBgMonth.h"

namespace game {

void ConfBgMonth::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBgMonth>(loader, Data);
}

}  // namespace game
