#include "core/config/ConfBgOld.h"

namespace game {

std::span<const ConfigField<ConfBgOld>> ConfBgOld::Fields() {
    static const ConfigField<ConfBgOld> fields[] = {
        {"ID", &ConfBgOld::ID},
        {"FileName", &ConfBgOld::FileName},
        {"MusicId", &ConfBgOld::MusicId},
        {"ColorInfo", &ConfBgOld::ColorInfo},
    };
    return fields;
}

void ConfBgOld::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBgOld>(loader, Data, Fields());
}

}  // namespace game
