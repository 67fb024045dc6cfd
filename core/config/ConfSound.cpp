#include "core/config/ConfSound.h"

namespace game {

std::span<const ConfigField<ConfSound>> ConfSound::Fields() {
    static const ConfigField<ConfSound> fields[] = {
        {"ID", &ConfSound::ID},
        {"Clip", &ConfSound::Clip},
    };
    return fields;
}

void ConfSound::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfSound>(loader, Data, Fields());
}

const ConfSound* ConfSound::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
