#pragma once
// Constants of the page framework: the normalised layout rectangle that layer nodes and page roots use,
// and the framework's default suffix table for generated bindings (the game's own table is UIMgr's).
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIDefine {
public:
    static constexpr engine::Vec2 NormalizePivot{0.5f, 0.5f};
    // Fills the parent: size delta (0, 0), anchors (0, 0) to (1, 1), pivot NormalizePivot, position (0, 0).
    static void NormalizeTransform(engine::RectTransform* rect);
    // Component kind -> field suffix.
    static const std::vector<std::pair<std::string, std::string>>& GenSupports();
};

}  // namespace game
