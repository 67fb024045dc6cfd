/*
 * Builds the table of clip paths, which Get looks up by ID.
 */
#include "core/config/ConfSound.h"

namespace game {

void ConfSound::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfSound>(loader, Data);
}

const ConfSound* ConfSound::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
