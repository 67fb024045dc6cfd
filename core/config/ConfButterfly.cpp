/*
 * Builds the butterfly names table, which Get searches, returning null before Create runs.
 */
#include "core/config/ConfButterfly.h"

namespace game {

void ConfButterfly::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfButterfly>(loader, Data);
}

const ConfButterfly* ConfButterfly::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
