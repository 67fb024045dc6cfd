/*
 * Loads the collection tuning rows; Get returns null for an unbuilt table or unknown id.
 */
#include "core/config/ConfButterflyWhole.h"

namespace game {

void ConfButterflyWhole::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfButterflyWhole>(loader, Data);
}

const ConfButterflyWhole* ConfButterflyWhole::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
