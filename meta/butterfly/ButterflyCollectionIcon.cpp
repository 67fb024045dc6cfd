/*
 * A collection cell finds its parts by path, fills them for one butterfly index and keeps them
 * current while enabled. Fill caches the rating, from which ShowRating sets the idle and the stars
 * and UpdateIconState sets the button. A tap goes to ButterflyHandler, and the unlock and upgrade
 * messages then bring the cell to read the rating again and play one step in RatingStep. A cached
 * _rating of 0 means the button unlocks, and a higher one means it upgrades; price, label,
 * affordability and click all rest on that. Create must follow Awake, because it wires the button
 * that Awake finds.
 */
#include "meta/butterfly/ButterflyCollectionIcon.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/framework/LangText.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyCollectionIcon);

using Platform::Analyze::EventBtnClick;

namespace {
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// Gives null when the root, the path or the component is missing, so each caller has to test the
// result.
template <class T>
T* Child(engine::Node* root, const char* path) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

// The picture floats a little; the better its rating the livelier it is. An upgrade pops it and settles
// into the idle of its new rating.
nlohmann::json IconStates() {
    // The picture rises until half the length and is back at 0 at the end, so the loop has no
    // jump: idle2 reaches 7 at 1.3 seconds and 0 at 2.6. With a rise of 0, idle0 stands still.
    auto bob = [](const char* name, float rise, float length) {
        return nlohmann::json{{"name", name},
                              {"length", length},
                              {"loop", true},
                              {"tracks",
                               {{{"path", "Icon"},
                                 {"property", "localPosition.y"},
                                 {"keys", {{0, 0.0}, {length / 2, rise}, {length, 0.0}}}}}}};
    };
    // Both axes go from 1 to the peak at 0.2 seconds and back to 1 at 0.5. The return matters
    // because the idle clips have only a position track and would not restore the scale.
    auto pop = [](const char* name, float peak) {
        return nlohmann::json{
            {"name", name},
            {"length", 0.5},
            {"tracks",
             {{{"path", "Icon"}, {"property", "localScale.x"}, {"keys", {{0, 1.0}, {0.2, peak}, {0.5, 1.0}}}},
              {{"path", "Icon"}, {"property", "localScale.y"}, {"keys", {{0, 1.0}, {0.2, peak}, {0.5, 1.0}}}}}}};
    };
    nlohmann::json clips =
        nlohmann::json::array({bob("idle0", 0, 1), bob("idle1", 4, 3), bob("idle2", 7, 2.6f), bob("idle3", 10, 2.2f),
                               pop("up1", 1.12f), pop("up2", 1.16f), pop("up3", 1.2f)});
    nlohmann::json states = nlohmann::json::array();
    // State names come from the header's arrays, which the Play calls use too; the short clip
    // names only link states to clips within this JSON.
    for (int r = 0; r < 4; ++r)
        states.push_back({{"name", ButterflyCollectionIcon::IdleAniNames[static_cast<size_t>(r)]},
                          {"clip", "idle" + std::to_string(r)},
                          {"loop", true}});
    // There is no upgrade into rating 0, so the upgrade names are shifted by one: r = 1 takes
    // UpgradeAniNames[0] and goes on to IdleAniNames[1].
    for (int r = 1; r <= 3; ++r)
        states.push_back({{"name", ButterflyCollectionIcon::UpgradeAniNames[static_cast<size_t>(r - 1)]},
                          {"clip", "up" + std::to_string(r)},
                          {"next", ButterflyCollectionIcon::IdleAniNames[static_cast<size_t>(r)]}});
    return {{"clips", clips}, {"states", states}, {"default", ButterflyCollectionIcon::IdleAniNames[0]}};
}
}  // namespace

void ButterflyCollectionIcon::Awake() {
    // The cell's parts by their names in its template.
    engine::Node* root = GetNode();
    // Each lookup runs only for a reference that is still null, so one set beforehand is kept.
    if (!CenterUIButton) CenterUIButton = Child<UIButton>(root, "Btn");
    if (!NewGo) NewGo = root->Find("New");
    if (!NewText) NewText = Child<LangText>(root, "New/NewText");
    if (!NameText) NameText = Child<engine::Text>(root, "Name");
    if (!PriceText) PriceText = Child<engine::Text>(root, "Btn/Price");
    if (!BtnText) BtnText = Child<LangText>(root, "Btn/BtnText");
    if (!MaxGo) MaxGo = root->Find("Max");
    if (!GreenBgGo) GreenBgGo = root->Find("Btn/BgGreen");
    if (!GrayBgGo) GrayBgGo = root->Find("Btn/BgGray");
    if (!IconAnimator) IconAnimator = Child<engine::Animator>(root, "Picture/IconAnim");
    if (!Icon) {
        // The icon has to stay directly under IconAnim with this name, as the clips built in
        // IconStates address it by the path "Icon".
        if (engine::Node* icon = root->Find("Picture/IconAnim/Icon")) {
            Icon = icon->GetComponent<ButterflyIcon>();
            if (!Icon) Icon = icon->AddComponent<ButterflyIcon>();
        }
    }
    if (Stars.empty())
        if (engine::Node* stars = root->Find("Stars"))
            for (size_t i = 0; i < stars->ChildCount(); ++i) {
                // Child order is star order: ShowRating and RatingStep both index this list. The
                // rating component is added where the template has none, and a child without
                // ObjStar still takes its place in the count.
                engine::Node* star = stars->Child(i);
                auto* rating = star->GetComponent<ButterflyStarRating>();
                if (!rating) rating = star->AddComponent<ButterflyStarRating>();
                if (!rating->ObjStar) rating->ObjStar = star->FindChild("ObjStar");
                Stars.push_back(rating);
            }
    // An animator that already has states keeps them. Its states then need the names in
    // IdleAniNames and UpgradeAniNames, since those are what gets played.
    if (IconAnimator && IconAnimator->states.empty()) IconAnimator->LoadJson(IconStates());
}

void ButterflyCollectionIcon::Create() {
    // A second call would add a second click listener, and one tap would then unlock or upgrade
    // twice.
    if (_created) return;
    _created = true;
    if (CenterUIButton) {
        engine::Handle<ButterflyCollectionIcon> self(this);
        ButtonExtension::AddListener(CenterUIButton, [self] {
            if (ButterflyCollectionIcon* cell = self.GetLive()) cell->OnClickCenter();
        });
    }
    if (NewText) NewText->Lang("Butterfly_HatchPop_New");
}

void ButterflyCollectionIcon::OnEnable() {
    // The flag keeps one subscription per cell, so a message is not handled twice.
    if (_subscribed) return;
    _subscribed = true;
    Messager::Add(MessageCmd::OnUnlockButterFly, this, &ButterflyCollectionIcon::OnUnlockButterFly);
    Messager::Add(MessageCmd::OnUpgradeButterFly, this, &ButterflyCollectionIcon::OnUpgradeButterFly);
}

void ButterflyCollectionIcon::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    Messager::Remove(MessageCmd::OnUnlockButterFly, this, &ButterflyCollectionIcon::OnUnlockButterFly);
    Messager::Remove(MessageCmd::OnUpgradeButterFly, this, &ButterflyCollectionIcon::OnUpgradeButterFly);
}

void ButterflyCollectionIcon::Fill(int index) {
    // The index and, further down, the rating must be set before ShowRating, which reads both
    // through UpdateIconState.
    _butterflyIndex = index;
    ShowNode(GetNode(), true);
    ButterflyDataMgr* data = ButterflyHandler::Data();
    bool isNew = false;
    // The badge shows when the index is in the shown-label list, to which OnUnlockButterFly adds
    // it. Without a data manager the cell falls back to no badge, rating 0 and the unhatched name.
    if (data)
        for (int id : data->GetShownNewLabelList()) isNew = isNew || id == index;
    ShowNode(NewGo, isNew);
    _rating = data ? data->GetButterFlyStarRatings(index) : 0;
    if (Icon) Icon->SetButterFlyIcon(index, true);
    if (NameText)
        NameText->SetText(ButterflyHandler::IsHatchedButterFly(index) && data
                              ? LocaleMgr::TranslateFromLocaleKey(data->GetButterflyName(index))
                              : std::string(UnHatchedName));
    ShowRating();
}

void ButterflyCollectionIcon::ShowRating() {
    // The clamp only protects the index into the four idle names. The stars compare with the
    // unclamped rating: 2 lights stars 0 and 1.
    const int r = std::clamp(_rating, 0, 3);
    if (IconAnimator) IconAnimator->Play(IdleAniNames[static_cast<size_t>(r)]);
    UpdateIconState();
    for (size_t k = 0; k < Stars.size(); ++k)
        if (Stars[k]) Stars[k]->SetStarRating(static_cast<int>(k) < _rating);
}

bool ButterflyCollectionIcon::IsAffordable() const {
    // The upgrade question takes the current rating, the one being left, and not the one to be
    // reached.
    return _rating > 0 ? ButterflyHandler::IsCanUpgradeButterFly(_rating) : ButterflyHandler::IsCanUnlockButterFly();
}

void ButterflyCollectionIcon::UpdateIconState() {
    // The limit is asked for by index rather than taken from _rating. At the limit the whole
    // button is hidden, so its price, label and colour need no update.
    if (ButterflyHandler::IsMaxFromButterFlyStarRating(_butterflyIndex)) {
        ShowNode(CenterUIButton ? CenterUIButton->GetNode() : nullptr, false);
        ShowNode(MaxGo, true);
        return;
    }
    ShowNode(CenterUIButton ? CenterUIButton->GetNode() : nullptr, true);
    ShowNode(MaxGo, false);
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (PriceText && data)
        PriceText->SetText(std::to_string(_rating > 0 ? data->GetUpgradeButterFlyNeedToken(_rating)
                                                      : data->GetUnlockButterFlyNeedToken()));
    if (BtnText) BtnText->Lang(_rating > 0 ? "Butterfly_Collection_Upgrade_Btn" : "Butterfly_Collection_Unlock_Btn");
    const bool green = IsAffordable();
    ShowNode(GreenBgGo, green);
    ShowNode(GrayBgGo, !green);
    // This comes after the price and label are set, because the row is measured from their texts.
    LayOutButtonRow();
}

// Centres token, price and label as one row. If one of the rects is missing, the template's own
// layout stays untouched.
void ButterflyCollectionIcon::LayOutButtonRow() {
    auto* button = CenterUIButton ? CenterUIButton->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    auto* token = GetNode()->Find("Btn/TokenIcon");
    auto* tokenRect = token ? token->GetComponent<engine::RectTransform>() : nullptr;
    auto* priceRect = PriceText ? PriceText->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    auto* labelRect = BtnText ? BtnText->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
    if (!button || !tokenRect || !priceRect || !labelRect) return;
    const engine::Rect face = button->rect();
    const float tokenWidth = tokenRect->sizeDelta().x;
    const float priceWidth = PriceText->GetPreferredValues(PriceText->text).x;
    // What the label may take at most. A 200 by 60 face with a token 30 wide and a price 40 wide
    // leaves 200 - 26.4 - 30 - 4 - 40 - 8 = 91.6.
    const float room =
        face.width - 2 * ButtonRowEnds * face.height - tokenWidth - TokenToPrice - priceWidth - PriceToLabel;
    // The label gets its preferred width plus 2, capped by the room and never below 0. In the
    // example above, a label that wants 100 gets 91.6.
    const float labelWidth = std::max(0.0f, std::min(BtnText->GetPreferredValues(BtnText->text).x + 2, room));
    const float row = tokenWidth + TokenToPrice + priceWidth + PriceToLabel + labelWidth;
    // The row is centred on 0. A row of 173.6 starts at -86.8, which puts a token 30 wide at -71.8
    // and starts the price at -52.8.
    float x = -row / 2;
    // x is captured by reference and moves on with each call, so the calls must run from left to
    // right. Height and vertical position are kept. Placing by x + width / 2 counts on centre
    // pivots and anchors.
    auto place = [&x](engine::RectTransform* r, float width, float gap) {
        r->SetSizeDelta({width, r->sizeDelta().y});
        r->SetAnchoredPosition({x + width / 2, r->anchoredPosition().y});
        x += width + gap;
    };
    place(tokenRect, tokenWidth, TokenToPrice);
    place(priceRect, priceWidth, PriceToLabel);
    place(labelRect, labelWidth, 0);
}

void ButterflyCollectionIcon::OnClickCenter() {
    // The index is -1 until the cell is filled, and there is nothing to buy for it.
    if (_butterflyIndex < 0) return;
    // Affordability is not tested here: a tap on a grey button is reported and handed to
    // ButterflyHandler as well.
    if (_rating > 0) {
        AnalyzeMgr::SendEventBtnClick(EventBtnClick::BtnNameEnum::BtnNameButterflyUpgradeBtn,
                                      EventBtnClick::SourceEnum::SourceButterflyCollectionDlg);
        ButterflyHandler::UpgradeButterFly(_butterflyIndex, UpgradeDelay);
    } else {
        AnalyzeMgr::SendEventBtnClick(EventBtnClick::BtnNameEnum::BtnNameButterflyUnlockBtn,
                                      EventBtnClick::SourceEnum::SourceButterflyCollectionDlg);
        ButterflyHandler::UnlockButterFly(_butterflyIndex);
    }
}

void ButterflyCollectionIcon::OnUnlockButterFly(int index) {
    if (index != _butterflyIndex) {
        // The tokens changed: only what they afford can differ.
        if (!ButterflyHandler::IsMaxFromButterFlyStarRating(_butterflyIndex)) UpdateIconState();
        return;
    }
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!data) return;
    _rating = data->GetButterFlyStarRatings(index);
    RatingStep();
    // The label question is asked before the index joins the shown list, so the answer is not
    // affected by that. From then on Fill finds the index in the list and keeps the badge.
    if (ButterflyHandler::IsShownNewLabel(index)) ShowNode(NewGo, true);
    data->AddShownNewLabelList(index);
    // The new label is cleared before the red dot message goes out, so that listeners who read it
    // see the new state.
    if (data->GetButterFlyNewLabel(index)) data->SetButterFlyNewLabel(index, false);
    Messager::Dispatch<>(MessageCmd::OnUpdateButterFlyRedDot);
    // Replaces the placeholder name that Fill set while the butterfly was not hatched.
    if (NameText) NameText->SetText(LocaleMgr::TranslateFromLocaleKey(data->GetButterflyName(index)));
}

void ButterflyCollectionIcon::OnUpgradeButterFly(int index) {
    if (index != _butterflyIndex) {
        // Another butterfly's upgrade spends tokens, which can change this button's colour. A cell
        // at its limit shows no button and is left alone.
        if (!ButterflyHandler::IsMaxFromButterFlyStarRating(_butterflyIndex)) UpdateIconState();
        return;
    }
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!data) return;
    _rating = data->GetButterFlyStarRatings(index);
    RatingStep();
}

void ButterflyCollectionIcon::RatingStep() {
    // The star and animation index is one below the new rating: rating 1 plays star 0 and
    // UpgradeAniNames[0]. Outside 1 to 3 nothing plays, but the button is still refreshed.
    const int k = _rating - 1;
    if (k >= 0 && k < 3) {
        if (static_cast<size_t>(k) < Stars.size() && Stars[static_cast<size_t>(k)])
            Stars[static_cast<size_t>(k)]->PlayCollectStarAni();
        if (IconAnimator) IconAnimator->Play(UpgradeAniNames[static_cast<size_t>(k)]);
    }
    UpdateIconState();
}

}  // namespace game
