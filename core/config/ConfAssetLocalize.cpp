/*
 * Rebuilds the localised sprite table; rows obtained through Get die with the next Create.
 */
#include "core/config/ConfAssetLocalize.h"

namespace game {

void ConfAssetLocalize::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfAssetLocalize>(loader, Data);
}

const ConfAssetLocalize* ConfAssetLocalize::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
