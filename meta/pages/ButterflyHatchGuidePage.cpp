#include "meta/pages/ButterflyHatchGuidePage.h"

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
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
    _highlighted = true;
    if (_ui && _ui->ArrowGo) _ui->ArrowGo->SetActive(false);
}

void ButterflyHatchGuidePage::InAnimComplete() {
    GamePage::InAnimComplete();
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!_ui || !_ui->ArrowGo || !data) return;
    // At the entrance recorded when the guide was queued, and raised above it: the arrow points down.
    engine::Node* arrow = _ui->ArrowGo;
    arrow->SetPosition(data->ChrysalisIconPos);
    engine::Vec3 local = arrow->LocalPosition();
    local.y += ArrowRise;
    arrow->SetLocalPosition(local);
    arrow->SetActive(true);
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
    _highlighted = false;
    Messager::Dispatch<bool>(MessageCmd::HighlightButterflyEntrance, false);
}

void ButterflyHatchGuidePage::AddEvent() {
    GamePage::AddEvent();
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
