/*
 * Points the player at the butterfly entrance and waits for a tap on it. Prepare lifts the
 * entrance and hides the arrow; once the opening animation is over, InAnimComplete places the
 * arrow and moves the puppy and bubble beside the entrance. The tap comes back as a message and
 * closes the page. Two flags keep the highlight and the subscription paired, so each is undone
 * once.
 */
#include "meta/pages/ButterflyHatchGuidePage.h"

#include <algorithm>

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "ui/bindings/ButterflyHatchGuideUI.h"
#include "ui/framework/PopupType.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyHatchGuidePage);

void ButterflyHatchGuidePage::Init() {
    GamePage::Init();
    PlayDefaultSound = false;
    _ui = dynamic_cast<ButterflyHatchGuideUI*>(BaseUI);
}

void ButterflyHatchGuidePage::LocaleTranslate() {
    if (_ui && _ui->Text1Text) _ui->Text1Text->Lang("Butterfly_NewGuide_Content");
}

void ButterflyHatchGuidePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    Popup = &PopupType::GuideAnim;
    Messager::Dispatch<bool>(MessageCmd::HighlightButterflyEntrance, true);
    // Remembers that the highlight is on, so CloseUI knows it has to be taken back.
    _highlighted = true;
    if (_ui && _ui->ArrowGo) _ui->ArrowGo->SetActive(false);
}

void ButterflyHatchGuidePage::InAnimComplete() {
    GamePage::InAnimComplete();
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!_ui || !_ui->ArrowGo || !data) return;
    // At the entrance recorded when the guide was queued, and raised above it: the arrow points down.
    engine::Node* arrow = _ui->ArrowGo;
    // The recorded position is set as a world position and read back as a local one, so the rise
    // and the window placement are measured in local units. A local y of 200 becomes 370 for the
    // arrow, while the window gets the unraised 200.
    arrow->SetPosition(data->ChrysalisIconPos);
    const engine::Vec3 entrance = arrow->LocalPosition();
    engine::Vec3 local = entrance;
    local.y += ArrowRise;
    arrow->SetLocalPosition(local);
    arrow->SetActive(true);
    PlaceWindowBeside(entrance);
}

// The middle of the screen is where the level-complete puppy speaks: the guide's puppy and bubble stand level
// with the entrance instead, on its open side, inside the screen's margins.
void ButterflyHatchGuidePage::PlaceWindowBeside(engine::Vec3 entrance) {
    engine::RectTransform* window = _ui ? _ui->WindowTrans : nullptr;
    engine::RectTransform* area = window ? window->ParentRect() : nullptr;
    if (!area) return;
    // What the window shows, in its own space: its puppy and bubble.
    float left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    for (engine::RectTransform* part : {_ui->PuppyTrans, _ui->BubbleTrans}) {
        if (!part) continue;
        const engine::Rect r = part->rect();
        const engine::Vec3 at = part->GetNode()->LocalPosition();
        const float l = at.x + r.xMin(), rt = at.x + r.xMax(), b = at.y + r.yMin(), t = at.y + r.yMax();
        // The first part sets the box and the second widens it, so the initial zeros never count
        // as an edge.
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, rt) : rt;
        bottom = any ? std::min(bottom, b) : b;
        top = any ? std::max(top, t) : t;
        any = true;
    }
    if (!any) return;
    const engine::Rect screen = area->rect();
    const bool toTheRight = entrance.x <= screen.x + screen.width / 2;
    // Offsets the window so that the box edge facing the entrance is 140 away. With the entrance
    // at -300, the screen from -540 to 540 and left at -200, x is -300 + 140 + 200 = 40, which
    // puts the box's left edge at -160.
    float x = toTheRight ? entrance.x + BesideEntrance - left : entrance.x - BesideEntrance - right;
    // The inner max keeps the upper limit from dropping below the lower one, which std::clamp does
    // not allow. A box too wide for the screen therefore keeps its left margin and runs over on
    // the right.
    x = std::clamp(x, screen.xMin() + WindowMargin - left,
                   std::max(screen.xMin() + WindowMargin - left, screen.xMax() - WindowMargin - right));
    float y = entrance.y;
    // The same limits vertically; a box that is too tall keeps its bottom margin.
    y = std::clamp(y, screen.yMin() + WindowMargin - bottom,
                   std::max(screen.yMin() + WindowMargin - bottom, screen.yMax() - WindowMargin - top));
    engine::Vec3 position = window->GetNode()->LocalPosition();
    position.x = x;
    position.y = y;
    window->GetNode()->SetLocalPosition(position);
}

void ButterflyHatchGuidePage::OnClickButterflyEntrance() {
    if (!IsOpening) return;
    // The entrance opens the scene next: the level-complete screen's show stays held through it.
    Messager::Dispatch<>(MessageCmd::AddShowNextEntranceFlag);
    CloseUI();
}

void ButterflyHatchGuidePage::CloseUI() {
    GamePage::CloseUI();
    if (!_highlighted) return;
    // Cleared before the message goes out, so a further or nested CloseUI does not send it again.
    _highlighted = false;
    Messager::Dispatch<bool>(MessageCmd::HighlightButterflyEntrance, false);
}

void ButterflyHatchGuidePage::AddEvent() {
    GamePage::AddEvent();
    // A repeated AddEvent must not register the handler twice, or one tap would run it twice.
    if (_subscribed) return;
    Messager::Add(MessageCmd::ClickButterflyEntrance,
                  Action<>(this, &ButterflyHatchGuidePage::OnClickButterflyEntrance));
    _subscribed = true;
}

void ButterflyHatchGuidePage::RemoveEvent() {
    if (_subscribed) {
        Messager::Remove(MessageCmd::ClickButterflyEntrance,
                         Action<>(this, &ButterflyHatchGuidePage::OnClickButterflyEntrance));
        _subscribed = false;
    }
    GamePage::RemoveEvent();
}

}  // namespace game
