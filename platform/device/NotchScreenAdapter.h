#pragma once
// Keeps a UI area below the screen's notch: its top edge comes down by the notch height in UI units.
// Pages that lay out late (the play pages) set `customStart` and call CustomStart when they are prepared.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class NotchScreenAdapter : public engine::Component {
    ENGINE_COMPONENT(NotchScreenAdapter)
public:
    // A value of the page asset.
    bool customStart = false;

    void Awake() override;
    void Start() override;
    void CustomStart() { UpdateLayout(); }
    // Only on a notched screen: the area's top-right offset becomes the lowered one.
    void UpdateLayout();
    float NotchSize() const { return _notchSize; }
    bool IsNeedAdapter() const { return _isNeedAdapter; }

private:
    bool _isNeedAdapter = false;
    float _notchSize = 0;
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vec2 _oriOffsetMax{0, 0};
    engine::Vec2 _notchOffsetMax{0, 0};
};

}  // namespace game
