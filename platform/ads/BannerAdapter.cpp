#include "platform/ads/BannerAdapter.h"

#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AdMgr.h"

namespace game {

void BannerAdapter::Init() {
    _rectTransform = GetNode()->GetComponent<engine::RectTransform>();
}

void BannerAdapter::Adapter() {
    if (!_rectTransform) return;
    // Follows the banner rule's level, not whether a banner is on screen.
    float lift = AdMgr::MainLevelIndex() > AdMgr::BannerMinLevel ? BannerShowMinY : BannerHideMinY;
    _rectTransform->SetOffsetMin({_oriOffsetMin.x, _oriOffsetMin.y + lift + _bottomOffsetIOS});
}

}  // namespace game
