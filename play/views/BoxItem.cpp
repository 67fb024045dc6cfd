/*
 * Shows a coin or chrysalis over a letter box and plays its collect effect when the box is found.
 * Init binds the box, picks the icon and makes it transparent; a coin starts its fade there, while
 * other kinds wait for Show. OnFindBoxItem ends the cycle by hiding the node. A single fade tween
 * is kept, and it is killed before a new one starts.
 */
#include "play/views/BoxItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "play/model/BaseData.h"
#include "ui/effects/PfxMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BoxItem);

namespace {
// The constant exists only so that its initializer registers the template fields at start-up.
const bool kFields = [] {
    engine::TemplateFields::Register<BoxItem>([](BoxItem& b, engine::TemplateFieldVisitor& v) {
        v.Ref("canvasGroup", b.canvasGroup);
        v.NodeField("chrysalis", b.chrysalis);
        v.NodeField("coin", b.coin);
    });
    return true;
}();

void SetActive(engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}
}  // namespace

void BoxItem::Init(BaseData* box, float fontSize) {
    _baseData = box;
    _isShow = false;
    // Font size 25 gives a scale of 0.5.
    const float s = fontSize / DefaultFontSize;
    _scale = {s, s, s};
    GetNode()->SetLocalScale(_scale);
    // A missing box counts as found, so both icons stay off.
    const bool found = !box || box->IsFind;
    const CollectItemType kind = box ? box->ItemType : CollectItemType::None;
    SetActive(chrysalis, !found && kind == CollectItemType::Chrysalis);
    SetActive(coin, !found && kind == CollectItemType::Bonus);
    // A fade left from the item's previous use would go on writing alpha after it is set to 0
    // below.
    engine::Tweens::KillAndReset(_fade);
    if (canvasGroup) canvasGroup->alpha = 0;
    if (kind == CollectItemType::Bonus) PlayShowAnimation();
}

// Touches only the icons; the bound box, scale and alpha keep their values.
void BoxItem::Init(CollectItemType kind) {
    SetActive(chrysalis, kind == CollectItemType::Chrysalis);
    SetActive(coin, kind == CollectItemType::Bonus);
}

void BoxItem::Show() {
    // Repeated calls must not restart the fade.
    if (_isShow) return;
    _isShow = true;
    // A coin faded in when it was made.
    if (!_baseData || _baseData->ItemType != CollectItemType::Bonus) PlayShowAnimation();
}

void BoxItem::PlayShowAnimation() {
    if (!canvasGroup) return;
    engine::Tweens::KillAndReset(_fade);
    canvasGroup->alpha = 0;
    _fade = engine::UiTweens::Fade(canvasGroup, 1, TimeAlpha);
}

void BoxItem::OnFindBoxItem() {
    const CollectItemType kind = _baseData ? _baseData->ItemType : CollectItemType::None;
    // Only these two kinds have a collect effect; others just hide.
    if (kind == CollectItemType::Chrysalis || kind == CollectItemType::Bonus)
        PfxMgr::PlayBoxItemCollectPfx(kind, GetNode()->Position(), _scale);
    Hide();
}

void BoxItem::Hide() {
    SetActive(GetNode(), false);
}

void BoxItem::OnDestroy() {
    // The fade writes to the canvas group, so it must not outlive the item.
    engine::Tweens::KillAndReset(_fade);
}

}  // namespace game
