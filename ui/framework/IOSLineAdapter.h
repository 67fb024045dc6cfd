#pragma once
// Moves one edge of its rectangle up by the screen's bottom safe-area inset (a phone's home bar), read once
// at creation. Desktop screens have no inset, so there it leaves the rectangle alone.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class IOSLineAdapter : public engine::Component {
    ENGINE_COMPONENT(IOSLineAdapter)
public:
    enum class AdaptType { OffsetMax = 0, OffsetMin = 1 };
    AdaptType _adaptType = AdaptType::OffsetMax;

    void Start() override;
    void UpdateLayout();
    // The inset in reference units for a safe area `safeBottom` pixels above the bottom of a screen
    // `screenHeight` pixels tall.
    static float Inset(float safeBottom, float screenHeight, float referenceHeight);
    // The screen's bottom safe-area inset in pixels (none on desktop screens).
    static float SafeAreaBottom() { return 0; }

private:
    float _lineHeight = 0;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vec2 _lineOffsetMin{}, _lineOffsetMax{};
};

}  // namespace game
