#include "journey/pages/JourneyGuidePage.h"

#include "core/D.h"
#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/home/HomeBehaviourItem.h"
#include "ui/bindings/JourneyGuideUI.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/NodeExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyGuidePage);

void JourneyGuidePage::Init() {
    GamePage::Init();
    ClickBlankClose = true;
    PlayDefaultSound = false;
    // The tab switch closes the home page below while the guide is still up: on the back stack the two
    // would leave it out of order.
    CanEnterStack = false;
    _ui = dynamic_cast<JourneyGuideUI*>(BaseUI);
}

engine::Node* JourneyGuidePage::FindTab() const {
    // Looked up quietly: a missing tab gets the guide's own line.
    auto* manager = dynamic_cast<UIMgr*>(Manager());
    engine::Node* tab = manager ? manager->TryQueryTransform(JourneyTabTransform) : nullptr;
    // A bar that is closed keeps its tab registered, but there is nothing on screen to point at.
    return tab && tab->ActiveInHierarchy() ? tab : nullptr;
}

void JourneyGuidePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    _isClickJourneyTab = false;
    _closeForMissingTab = false;
    engine::Node* tab = FindTab();
    if (!tab) {
        D::Error("[JourneyGuidePage] no journey tab to point at; the guide closes");
        _closeForMissingTab = true;
        return;
    }
    _tab = engine::Handle<engine::Node>(tab);
    if (_ui && _ui->HandTrans) {
        engine::Node* hand = _ui->HandTrans->GetNode();
        engine::Node* space = hand->Parent() ? hand->Parent() : GetNode();
        const engine::Vec2 local = space->InverseTransformPoint(tab->Position().xy());
        hand->SetLocalPosition({local.x, local.y + HandAboveTab, 0});
    }
    NodeExtension::Highlight(tab, true, _journeyTabOrder, true);
    // Raised alone, the tab leaves the bar's face under the dimming: it shows its own lit face instead.
    if (auto* item = tab->GetComponent<HomeBehaviourItem>()) item->ShowLit(true);
}

void JourneyGuidePage::OnUpdate() {
    GamePage::OnUpdate();
    if (!_closeForMissingTab || IsPlaying || !IsOpening) return;
    _closeForMissingTab = false;
    CloseUI();
}

void JourneyGuidePage::LowerTab() {
    if (engine::Node* tab = _tab.GetLive()) {
        NodeExtension::Highlight(tab, false, 0, false);
        if (auto* item = tab->GetComponent<HomeBehaviourItem>()) item->ShowLit(false);
    }
    _tab = {};
}

void JourneyGuidePage::Clear() {
    GamePage::Clear();
    LowerTab();
}

void JourneyGuidePage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::OnClickJourneyTab, this, &JourneyGuidePage::OnClickJourneyTab);
}

void JourneyGuidePage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnClickJourneyTab, this, &JourneyGuidePage::OnClickJourneyTab);
}

void JourneyGuidePage::PlayInAnimation(Callback callback) {
    // No show animation: the template's dimming is there at once.
    if (callback) callback();
}

void JourneyGuidePage::PlayOutAnimation(Callback callback) {
    if (callback) callback();
}

void JourneyGuidePage::SetVisible(bool isVisible) {
    GamePage::SetVisible(isVisible);
    if (_ui && _ui->OtherCanvas) _ui->OtherCanvas->SetEnabled(isVisible);
}

void JourneyGuidePage::SortingLayer(const std::string& /*layerName*/, int order) {
    if (_ui && _ui->OtherCanvas) _ui->OtherCanvas->sortingOrder = order + 4;
    _journeyTabOrder = order + 3;
    // A tab lifted before a new order keeps up with it.
    if (engine::Node* tab = _tab.GetLive()) NodeExtension::Highlight(tab, true, _journeyTabOrder, true);
}

void JourneyGuidePage::OnClickJourneyTab() {
    _isClickJourneyTab = true;
    CloseUI();
}

void JourneyGuidePage::CloseUI() {
    // One word to the home page per opening, however many closes arrive.
    if (!IsOpening || IsClosing()) return;
    Messager::Dispatch<bool>(MessageCmd::OnJourneyGuideClose, _isClickJourneyTab);
    GamePage::CloseUI();
}

}  // namespace game
