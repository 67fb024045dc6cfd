#include "core/config/ConfColor.h"

namespace game {

std::span<const ConfigField<ConfColor>> ConfColor::Fields() {
    static const ConfigField<ConfColor> fields[] = {
        {"ID", &ConfColor::ID},
        {"Color01", &ConfColor::Color01},
        {"Color02", &ConfColor::Color02},
    };
    return fields;
}

void ConfColor::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfColor>(loader, Data, Fields());
}

}  // namespace game
