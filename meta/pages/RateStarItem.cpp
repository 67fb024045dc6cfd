/*
 * Keeps one star's lit state in step with its two child nodes and reports its index to the owner
 * when the pointer enters.
 */
#include "meta/pages/RateStarItem.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RateStarItem);

void RateStarItem::Init(int index, std::function<void(int)> action) {
    _index = index;
    _onClickStarAction = std::move(action);
    if (!enableGo) enableGo = GetNode()->FindChild("Enable");
    if (!disableGo) disableGo = GetNode()->FindChild("Disable");
    SetStarState(false);
}

void RateStarItem::SetStarState(bool isEnable) {
    _isEnable = isEnable;
    if (enableGo) enableGo->SetActive(isEnable);
    if (disableGo) disableGo->SetActive(!isEnable);
}

void RateStarItem::OnPointerEnter(engine::PointerEventData& /*e*/) {
    if (!_isEnable) SetStarState(true);
    // Reported even when already lit, so sliding back from the fifth star to the third lets the
    // owner lower the count from 5 to 3.
    if (_onClickStarAction) _onClickStarAction(_index);
}

}  // namespace game
