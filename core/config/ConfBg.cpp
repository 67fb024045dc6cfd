/*
 * Replaces the backgrounds table with the rows the loader yields.
 */
#include "core/config/ConfBg.h"

namespace game {

void ConfBg::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBg>(loader, Data);
}

}  // namespace game
