/*
 * Replaces the language list; a failure keeps rows already added.
 */
#include "core/config/ConfLanguage.h"

namespace game {

void ConfLanguage::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfLanguage>(loader, Data);
}

}  // namespace game
