/*
 * Converts the bottom safe-area inset from screen pixels to the UI's reference units at Start and
 * shifts one offset of the rectangle up by it. Start stores the shifted offsets as absolute
 * values, so calling UpdateLayout again does not add the inset twice.
 */
#include "ui/framework/IOSLineAdapter.h"

#include <limits>

#include "core/GameMgr.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IOSLineAdapter);

float IOSLineAdapter::Inset(float safeBottom, float screenHeight, float referenceHeight) {
    // 102 pixels on a 2040 pixel screen with reference height 1920 give 96 units. An unknown
    // height of 0 gives no inset instead of a division by zero.
    return screenHeight > 0 ? safeBottom / screenHeight * referenceHeight : 0;
}

void IOSLineAdapter::Start() {
    _rectTransform = GetNode()->GetComponent<engine::RectTransform>();
    if (!_rectTransform) return;
    const UIMgr* ui = GameMgr::Inst ? GameMgr::Inst->UIMgr : nullptr;
    const float reference = ui && ui->UIScaler ? ui->UIScaler->referenceResolution.y : 1920;
    const float screen = GetPlayer() ? static_cast<float>(GetPlayer()->ScreenHeight()) : 0;
    const float inset = Inset(SafeAreaBottom(), screen, reference);
    _lineHeight = inset;
    const engine::Vec2 max = _rectTransform->offsetMax(), min = _rectTransform->offsetMin();
    _lineOffsetMax = {max.x, max.y + inset};
    _lineOffsetMin = {min.x, min.y + inset};
    UpdateLayout();
}

void IOSLineAdapter::UpdateLayout() {
    if (!_rectTransform || _lineHeight <= std::numeric_limits<float>::denorm_min()) return;
    if (_adaptType == AdaptType::OffsetMin)
        _rectTransform->SetOffsetMin(_lineOffsetMin);
    else
        _rectTransform->SetOffsetMax(_lineOffsetMax);
}

}  // namespace game
