#include "core/config/ConfCoinStyle.h"

namespace game {

std::span<const ConfigField<ConfCoinStyle>> ConfCoinStyle::Fields() {
    static const ConfigField<ConfCoinStyle> fields[] = {
        {"ID", &ConfCoinStyle::ID},
        {"IconPath", &ConfCoinStyle::IconPath},
        {"ShadowPath", &ConfCoinStyle::ShadowPath},
        {"Limit", &ConfCoinStyle::Limit},
        {"ScaleFactor", &ConfCoinStyle::ScaleFactor},
        {"ShadowScale", &ConfCoinStyle::ShadowScale},
        {"ShadowOffset", &ConfCoinStyle::ShadowOffset},
    };
    return fields;
}

void ConfCoinStyle::Create(ConfigLoader* loader) {
    BuildConfigTable<ConfCoinStyle>(loader, Data, Fields());
}

}  // namespace game
