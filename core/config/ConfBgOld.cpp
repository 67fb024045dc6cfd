/*
 * Reads earlier backgrounds into Data, dropping rows from previous builds.
 */
#include "core/config/ConfBgOld.h"

namespace game {

void ConfBgOld::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBgOld>(loader, Data);
}

}  // namespace game
