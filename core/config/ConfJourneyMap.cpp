#include "core/config/ConfJourneyMap.h"

namespace game {

std::span<const ConfigField<ConfJourneyMap>> ConfJourneyMap::Fields() {
    static const ConfigField<ConfJourneyMap> fields[] = {
        {"ID", &ConfJourneyMap::ID},
        {"ChestID", &ConfJourneyMap::ChestID},
    };
    return fields;
}

void ConfJourneyMap::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfJourneyMap>(loader, Data, Fields());
}

const ConfJourneyMap* ConfJourneyMap::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
