#include "core/config/ConfAssetLocalize.h"

namespace game {

std::span<const ConfigField<ConfAssetLocalize>> ConfAssetLocalize::Fields() {
    static const ConfigField<ConfAssetLocalize> fields[] = {
        {"ID", &ConfAssetLocalize::ID},         {"key", &ConfAssetLocalize::key},
        {"ENPath", &ConfAssetLocalize::ENPath}, {"ESPath", &ConfAssetLocalize::ESPath},
        {"IDPath", &ConfAssetLocalize::IDPath}, {"PTPath", &ConfAssetLocalize::PTPath},
        {"RUPath", &ConfAssetLocalize::RUPath},
    };
    return fields;
}

void ConfAssetLocalize::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfAssetLocalize>(loader, Data, Fields());
}

const ConfAssetLocalize* ConfAssetLocalize::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
