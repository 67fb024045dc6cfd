#pragma once
// Lifts a play page's board area above the bottom banner from the level at which banners start.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class BannerAdapter : public engine::Component {
    ENGINE_COMPONENT(BannerAdapter)
public:
    static constexpr float BannerShowMinY = 200;
    static constexpr float BannerHideMinY = 100;

    // Extra lift of the platform's own (0 unless the page asset sets it).
    float _bottomOffsetIOS = 0;

    // Caches the area's rectangle. The lift is measured from a zero offset, not from the area's layout.
    void Init();
    void Prepare() { Adapter(); }
    void Refresh() { Adapter(); }
    void AddEvent() {}
    void RemoveEvent() {}
    void Adapter();

private:
    engine::RectTransform* _rectTransform = nullptr;
    engine::Vec2 _oriOffsetMin{0, 0};
};

}  // namespace game
