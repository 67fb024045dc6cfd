#include "core/config/ConfButterfly.h"

namespace game {

std::span<const ConfigField<ConfButterfly>> ConfButterfly::Fields() {
    static const ConfigField<ConfButterfly> fields[] = {
        {"ID", &ConfButterfly::ID},
        {"Name", &ConfButterfly::Name},
    };
    return fields;
}

void ConfButterfly::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfButterfly>(loader, Data, Fields());
}

const ConfButterfly* ConfButterfly::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
