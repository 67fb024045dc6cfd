#include "core/config/ConfBgMonth.h"

namespace game {

std::span<const ConfigField<ConfBgMonth>> ConfBgMonth::Fields() {
    static const ConfigField<ConfBgMonth> fields[] = {
        {"ID", &ConfBgMonth::ID},
        {"ColorInfo", &ConfBgMonth::ColorInfo},
    };
    return fields;
}

void ConfBgMonth::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBgMonth>(loader, Data, Fields());
}

}  // namespace game
