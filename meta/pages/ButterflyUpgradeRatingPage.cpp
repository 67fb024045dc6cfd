/*
 * Explains one butterfly upgrade and, on the player's consent, starts it. Prepare takes the
 * butterfly's index from the page argument and the stored guide step from ButterflyDataMgr; the
 * step picks banner, text, animation and lit stars, while the index gives the price and the icon.
 * OnClickUpgrade moves the guide step forward, closes the page and hands the index to
 * ButterflyHandler. Init has to run first, since the later methods work on the _ui and _icon it
 * finds.
 */
#include "meta/pages/ButterflyUpgradeRatingPage.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/data/ButterFlySpectacle.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "meta/butterfly/ButterflyPageArgs.h"
#include "ui/bindings/ButterflyUpgradeRatingUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyUpgradeRatingPage);

namespace {
// The butterfly sways; the third star of the 2→3 step glows in.
constexpr const char* AnimStates = R"json({"default":"ButterflyUpgrade2","clips":[
{"name":"sway2","length":2.4,"loop":true,"tracks":[
 {"path":"Icon","property":"localPosition.y","keys":[[0,0],[1.2,8],[2.4,0]]}]},
{"name":"sway3","length":2.0,"loop":true,"tracks":[
 {"path":"Icon","property":"localPosition.y","keys":[[0,0],[1.0,12],[2.0,0]]},
 {"path":"Icon","property":"localScale.x","keys":[[0,1],[1.0,1.04],[2.0,1]]},
 {"path":"Icon","property":"localScale.y","keys":[[0,1],[1.0,1.04],[2.0,1]]}]}],
"states":[{"name":"ButterflyUpgrade2","clip":"sway2","loop":true},
 {"name":"ButterflyUpgrade3","clip":"sway3","loop":true}]})json";

// Shows star k, counted from 0, as lit or unlit. A missing parent, child or image is passed over,
// and if the sprite does not load the star keeps the picture it had.
void SetStar(engine::Node* stars, int k, bool on) {
    engine::Node* star = stars ? stars->Child(static_cast<size_t>(k)) : nullptr;
    auto* image = star ? star->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (auto sprite = engine::Sprite::Load(on ? "Local/Sprite/CommonButterfly/icon_star_1.png"
                                              : "Local/Sprite/CommonButterfly/icon_star_0.png"))
        image->sprite = sprite;
    image->SetVerticesDirty();
}
}  // namespace

void ButterflyUpgradeRatingPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<ButterflyUpgradeRatingUI*>(BaseUI);
    if (!_ui) return;
    if (_ui->IconGo) _icon = _ui->IconGo->GetOrAddComponent<ButterflyIcon>();
    // The built-in clips serve only an animator that came without states; one that already has
    // states keeps them, and then Play needs the two state names among those.
    if (_ui->AnimAnim && _ui->AnimAnim->states.empty()) _ui->AnimAnim->LoadJson(nlohmann::json::parse(AnimStates));
    // The listeners hold a handle instead of a bare pointer, so a click that arrives after the
    // page is gone does nothing.
    engine::Handle<ButterflyUpgradeRatingPage> self(this);
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [self] {
        if (ButterflyUpgradeRatingPage* page = self.GetLive()) page->CloseUI();
    });
    ButtonExtension::AddListener(_ui->UpgradeBtnUIButton, [self] {
        if (ButterflyUpgradeRatingPage* page = self.GetLive()) page->OnClickUpgrade();
    });
}

void ButterflyUpgradeRatingPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->UpgradeTextText) _ui->UpgradeTextText->Lang("Butterfly_Collection_Upgrade_Btn");
    if (_ui->TitleText) _ui->TitleText->Lang("Butterfly_Collection_UpgradePop_Title");
}

void ButterflyUpgradeRatingPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    // Cleared at each Prepare, because OnClickUpgrade sets it and would otherwise ignore the
    // button on the next showing.
    _upgraded = false;
    auto* upgrade = dynamic_cast<ButterflyUpgradeRatingArg*>(arg.get());
    // An argument of another type, or none, gives -1, and the price and the icon below are then
    // left untouched.
    _butterflyIndex = upgrade ? upgrade->butterflyIndex : -1;
    ButterflyDataMgr* data = ButterflyHandler::Data();
    if (!_ui || !data) return;
    const int step = data->GetButterFlyRatingGuideStep();
    const bool toThree = step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade3);
    // Step Upgrade2 gives Banner2 and k < 2, so stars 0 and 1 are lit and star 2 is not; Upgrade3
    // gives Banner3 and all three. At any other step the banner, text, animation and stars stay as
    // they are.
    if (step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade2) || toThree) {
        if (_ui->BannerImg)
            if (auto sprite = engine::Sprite::Load(toThree ? Banner3 : Banner2)) {
                _ui->BannerImg->sprite = sprite;
                _ui->BannerImg->SetVerticesDirty();
            }
        if (_ui->DescText)
            _ui->DescText->Lang(toThree ? "Butterfly_Collection_UpgradePop_Content_2"
                                        : "Butterfly_Collection_UpgradePop_Content_1");
        if (_ui->AnimAnim) _ui->AnimAnim->Play(toThree ? Upgrade3AniName : Upgrade2AniName);
        // The stars the upgrade leads to.
        for (int k = 0; k < 3; ++k) SetStar(_ui->StarsGo, k, k < (toThree ? 3 : 2));
    }
    if (_ui->PriceText && _butterflyIndex >= 0) {
        // The price follows this butterfly's own current rating, not the guide step.
        const int rating = data->GetButterFlyStarRatings(_butterflyIndex);
        _ui->PriceText->SetText(std::to_string(data->GetUpgradeButterFlyNeedToken(rating)));
    }
    if (_icon && _butterflyIndex >= 0) _icon->SetButterFlyIcon(_butterflyIndex, true);
}

void ButterflyUpgradeRatingPage::OnClickUpgrade() {
    // One accepted click per Prepare: a second tap, or one while the page is not open, must not
    // start another upgrade.
    if (_upgraded || !IsOpening) return;
    _upgraded = true;
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // Without one of the player's butterflies there is nothing to upgrade, and the explanation stays due.
    if (!data || !ButterflyHandler::IsHatchedButterFly(_butterflyIndex)) {
        CloseUI();
        return;
    }
    // The step goes Upgrade2 to Upgrade3 to End, one move per click, and other values stay. It is
    // stored before UpgradeButterFly is called, so code reached from there already reads the new
    // step.
    const int step = data->GetButterFlyRatingGuideStep();
    if (step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade2))
        data->SetButterFlyRatingGuideStep(static_cast<int>(ButterFlyRatingGuideStep::Upgrade3));
    else if (step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade3))
        data->SetButterFlyRatingGuideStep(static_cast<int>(ButterFlyRatingGuideStep::End));
    CloseUI();
    ButterflyHandler::UpgradeButterFly(_butterflyIndex, 0);
}

}  // namespace game
