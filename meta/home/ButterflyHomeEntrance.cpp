/*
 * Shows a lock with the next opening date while the activity is closed and a countdown while it is
 * open. Enter reads the state and draws it; after that the per-second message runs UpdateTimeText,
 * which switches the nodes only when the state has changed and rewrites the visible text. Messages
 * and taps are connected in OnEnable and released in OnDisable.
 */
#include "meta/home/ButterflyHomeEntrance.h"

#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyHomeEntrance);

using Platform::Analyze::EventBtnClick;

namespace {
// The lambda runs while static objects are initialized, so the fields are registered without a
// call from elsewhere.
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyHomeEntrance>(
        [](ButterflyHomeEntrance& b, engine::TemplateFieldVisitor& v) {
            v.Ref("iconUIButton", b.iconUIButton);
            v.NodeField("lockGo", b.lockGo);
            v.NodeField("countdownGo", b.countdownGo);
            v.Ref("date", b.date);
            v.Ref("time", b.time);
        });
    return true;
}();

bool ActivityOpen() {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // Missing activity data counts as closed.
    return data && data->IsOpen();
}

void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

void ButterflyHomeEntrance::Awake() {
    engine::Node* node = GetNode();
    // Parts that are already set are kept; the lookup by node name fills only the empty ones.
    if (!iconUIButton)
        if (engine::Node* icon = node->Find("Icon")) iconUIButton = icon->GetComponent<UIButton>();
    if (!lockGo) lockGo = node->Find("Lock");
    if (!countdownGo) countdownGo = node->Find("Countdown");
    if (!date)
        if (engine::Node* n = node->Find("Lock/Date")) date = n->GetComponent<engine::Text>();
    if (!time)
        if (engine::Node* n = node->Find("Countdown/Time")) time = n->GetComponent<engine::Text>();
}

void ButterflyHomeEntrance::OnEnable() {
    // The flag keeps adding and removing in pairs: a second enable adds no second handler, and a
    // disable without an enable removes nothing.
    if (_listening) return;
    _listening = true;
    Messager::Add(MessageCmd::OnSecondUpdate, this, &ButterflyHomeEntrance::UpdateTimeText);
    // The listener holds a handle and not a bare pointer, so a tap that arrives after the entrance
    // is gone finds nothing live and is ignored.
    engine::Handle<ButterflyHomeEntrance> self(this);
    ButtonExtension::AddListener(iconUIButton, [self] {
        if (ButterflyHomeEntrance* entrance = self.GetLive()) entrance->OnClickIconUIButton();
    });
}

void ButterflyHomeEntrance::OnDisable() {
    if (!_listening) return;
    _listening = false;
    Messager::Remove(MessageCmd::OnSecondUpdate, this, &ButterflyHomeEntrance::UpdateTimeText);
    ButtonExtension::RemoveAllListeners(iconUIButton);
}

void ButterflyHomeEntrance::ShowState() {
    ShowNode(lockGo, !_isOpen);
    ShowNode(countdownGo, _isOpen);
}

void ButterflyHomeEntrance::Enter(bool isAni) {
    EnterAnim(isAni);
    _isOpen = ActivityOpen();
    // Drawn without a comparison: _isOpen starts as false, so on a closed day UpdateTimeText would
    // see no change and leave the nodes as they were.
    ShowState();
    UpdateTimeText();
}

void ButterflyHomeEntrance::UpdateTimeText() {
    const bool open = ActivityOpen();
    // If the activity ends while the entrance is showing, open is false and _isOpen true, so the
    // lock replaces the countdown before the date is written.
    if (open != _isOpen) {
        _isOpen = open;
        ShowState();
    }
    if (_isOpen) {
        if (time) time->SetText(ButterflyHandler::GetTimeCountdownStr());
    } else if (date) {
        date->SetText(ButterflyHandler::GetNextOpenDateStr());
    }
}

void ButterflyHomeEntrance::OnClickIconUIButton() {
    auto* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    // Without common data the tap counts as coming from the home page.
    const bool journey = common && common->CurrentGameScr == GameScr::Journey;
    AnalyzeMgr::SendEventBtnClick(
        EventBtnClick::BtnNameEnum::BtnNameButterflySceneBtn,
        journey ? EventBtnClick::SourceEnum::SourceJourneyScr : EventBtnClick::SourceEnum::SourceHomeScr);
    ButterflyHandler::ShowButterFly(journey ? ButterflyFrom::Journey : ButterflyFrom::Home);
}

}  // namespace game
