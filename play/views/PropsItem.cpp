/*
 * Keeps one prop's button in step with its stock and unlock level. UpdateState redraws from the
 * props data, whether called by Init, by Prepare or by an UpdateBasicPropsView message naming this
 * prop. Enter and Exit bracket the time the item listens for that message, with _listening keeping
 * the subscription single, and OnDestroy ends a subscription that is still open.
 */
#include "play/views/PropsItem.h"

#include <string>

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PropsItem);

void PropsItemFields(PropsItem& item, engine::TemplateFieldVisitor& v) {
    SideItemFields(item, v);
    v.Enum("propsType", item.propsType, {"None", "Shuffle", "Coin", "Hint", "Firework"});
    v.NodeField("coins", item.coins);
    v.NodeField("redDot", item.redDot);
    v.Ref("coinCount", item.coinCount);
    v.Ref("redCount", item.redCount);
    v.Ref("button", item.button);
}

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<PropsItem>(&PropsItemFields);
    return true;
}();

PropsDataMgr* Props() {
    return DataMgr::Inst ? DataMgr::Inst->PropsDataMgr.get() : nullptr;
}

void SetActive(engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}
}  // namespace

SideItem* PropsItem::Init() {
    UpdateState();
    return this;
}

// Badge and price exclude each other: a stock of 3 shows redDot with 3 and hides coins, while a
// stock of 0 at a cost of 50 shows coins with 50. With no props data, or no stock and a cost of 0,
// both are hidden.
void PropsItem::UpdateState() {
    PropsDataMgr* props = Props();
    const int count = props ? props->GetBasicPropCount(propsType) : 0;
    if (count > 0) {
        SetActive(redDot, true);
        if (redCount) redCount->SetText(std::to_string(count));
        SetActive(coins, false);
        return;
    }
    SetActive(redDot, false);
    const int price = props ? props->GetBasicPropsCoinCost(propsType) : 0;
    SetActive(coins, price > 0);
    if (price > 0 && coinCount) coinCount->SetText(std::to_string(price));
}

void PropsItem::Enter() {
    EnterAnim();
    if (_listening) return;
    Messager::Add(MessageCmd::UpdateBasicPropsView, Action<PropsType>(this, &PropsItem::UpdatePropsView));
    _listening = true;
}

void PropsItem::Exit() {
    ExitAnim();
    if (!_listening) return;
    Messager::Remove(MessageCmd::UpdateBasicPropsView, Action<PropsType>(this, &PropsItem::UpdatePropsView));
    _listening = false;
}

// Besides answering, this sets the button's enabled state to match, so EnterAnim and the click
// handlers that ask also refresh it. Missing data counts as locked.
bool PropsItem::IsUnlock() {
    PropsDataMgr* props = Props();
    const auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    // Props unlock by the main level in both play modes.
    const bool unlocked = props && main && props->IsUnlockBasicProp(propsType, main->StageData.LevelIndex());
    if (button && button->Enabled() != unlocked) button->SetEnabled(unlocked);
    return unlocked;
}

// The message reaches other listening prop items too, so a type that is not this one's is skipped.
void PropsItem::UpdatePropsView(PropsType type) {
    if (type == propsType) UpdateState();
}

void PropsItem::OnDestroy() {
    if (_listening)
        Messager::Remove(MessageCmd::UpdateBasicPropsView, Action<PropsType>(this, &PropsItem::UpdatePropsView));
    _listening = false;
}

}  // namespace game
