/*
 * Builds the map node table, where Get finds a node by level number.
 */
#include "core/config/ConfJourneyMap.h"

namespace game {

void ConfJourneyMap::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfJourneyMap>(loader, Data);
}

const ConfJourneyMap* ConfJourneyMap::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
