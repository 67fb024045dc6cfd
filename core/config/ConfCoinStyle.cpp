/*
 * Rebuilds the coin styles, keeping rows in the file's order.
 */
#include "core/config/ConfCoinStyle.h"

namespace game {

void ConfCoinStyle::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfCoinStyle>(loader, Data);
}

}  // namespace game
