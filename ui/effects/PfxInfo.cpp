/*
 * Each accessor asks the variant for one alternative and returns a copy, so an argument of another
 * type gives a fallback instead of an exception.
 */
#include "ui/effects/PfxInfo.h"

namespace game {

std::string PfxInfo::Text() const {
    const auto* s = std::get_if<std::string>(&arg1);
    return s ? *s : std::string();
}

std::shared_ptr<engine::Sprite> PfxInfo::SpriteArg() const {
    const auto* s = std::get_if<std::shared_ptr<engine::Sprite>>(&arg1);
    return s ? *s : nullptr;
}

std::function<void()> PfxInfo::Callback() const {
    const auto* f = std::get_if<std::function<void()>>(&arg1);
    return f ? *f : nullptr;
}

}  // namespace game
