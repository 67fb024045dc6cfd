#include "core/config/ConfJourneyChest.h"

namespace game {

std::span<const ConfigField<ConfJourneyChest>> ConfJourneyChest::Fields() {
    static const ConfigField<ConfJourneyChest> fields[] = {
        {"ID", &ConfJourneyChest::ID},
        {"Coin", &ConfJourneyChest::Coin},
        {"Hint", &ConfJourneyChest::Hint},
    };
    return fields;
}

void ConfJourneyChest::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfJourneyChest>(loader, Data, Fields());
}

const ConfJourneyChest* ConfJourneyChest::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
