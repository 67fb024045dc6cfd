#include "core/config/ConfLanguage.h"

namespace game {

std::span<const ConfigField<ConfLanguage>> ConfLanguage::Fields() {
    static const ConfigField<ConfLanguage> fields[] = {
        {"ID", &ConfLanguage::ID},
        {"Code", &ConfLanguage::Code},
        {"Name", &ConfLanguage::Name},
    };
    return fields;
}

void ConfLanguage::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfLanguage>(loader, Data, Fields());
}

}  // namespace game
