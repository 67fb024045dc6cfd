#include "core/config/ConfChapter.h"

namespace game {

std::span<const ConfigField<ConfChapter>> ConfChapter::Fields() {
    static const ConfigField<ConfChapter> fields[] = {
        {"ID", &ConfChapter::ID},
        {"LevelIndex", &ConfChapter::LevelIndex},
        {"LevelCount", &ConfChapter::LevelCount},
    };
    return fields;
}

void ConfChapter::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfChapter>(loader, Data, Fields());
}

const ConfChapter* ConfChapter::Get(int id) {
    return Data ? Data->Get(id) : nullptr;
}

}  // namespace game
