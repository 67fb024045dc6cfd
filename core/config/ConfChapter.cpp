/*
 * Fills the chapter table and finds a section's level range by id.
 */
#include "core/config/ConfChapter.h"

namespace game {

void ConfChapter::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfChapter>(loader, Data);
}

const ConfChapter* ConfChapter::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
