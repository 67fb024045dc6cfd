/*
 * Builds the chest contents table; Get hands out pointers into it, not copies.
 */
#include "core/config/ConfJourneyChest.h"

namespace game {

void ConfJourneyChest::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfJourneyChest>(loader, Data);
}

const ConfJourneyChest* ConfJourneyChest::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
