#include "core/config/ConfBg.h"

namespace game {

std::span<const ConfigField<ConfBg>> ConfBg::Fields() {
    static const ConfigField<ConfBg> fields[] = {
        {"ID", &ConfBg::ID},           {"FileName", &ConfBg::FileName},
        {"MusicId", &ConfBg::MusicId}, {"ColorInfo", &ConfBg::ColorInfo},
        {"Title", &ConfBg::Title},     {"Info1", &ConfBg::Info1},
        {"Info2", &ConfBg::Info2},     {"Info3", &ConfBg::Info3},
    };
    return fields;
}

void ConfBg::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfBg>(loader, Data, Fields());
}

}  // namespace game
