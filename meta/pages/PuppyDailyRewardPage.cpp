/*
 * Shows one reward row and, on closing, sends its icon flying to where the reward is kept. Prepare
 * stores the argument and sets icons and amount from it; PlayInAnimation first settles the panel's
 * height against home's logo, then starts the window's animation. CloseUI reads the same stored
 * argument to choose between a coin flight and a hint flight, so the argument must outlast the
 * start of the closing. A missing argument or row leaves the dialog without a reward to show, and
 * it then closes without a flight.
 */
#include "meta/pages/PuppyDailyRewardPage.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/loop/Random.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "meta/pages/HomePage.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/VibrateMgr.h"
#include "ui/bindings/HomeUI.h"
#include "ui/bindings/PuppyDailyRewardUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/PfxType.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/PuppySkeleton.h"
#include "ui/widgets/PuppyWindowAnimation.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PuppyDailyRewardPage);

using Platform::Analyze::DlgShow;

void PuppyDailyRewardPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<PuppyDailyRewardUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->ClaimBtnUIButton, [this] { CloseUI(); });
    // The component stays null when the binding is missing, and both animation methods then fall
    // back to the base page's own.
    _windowAnimation = GetNode()->GetOrAddComponent<PuppyWindowAnimation>();
    if (BaseUI->Content) _windowAnimation->anim = BaseUI->Content->GetNode()->GetComponent<engine::ClipAnimation>();
    _windowAnimation->puppy = _ui->PuppySkeletonAnim;
    _windowAnimation->puppyPaw = _ui->PuppyPawSkeletonAnim;
    if (_ui->PuppySkeletonAnim) _ui->PuppySkeletonAnim->SetSkeletonData(PuppySkeleton::Puppy());
    if (_ui->PuppyPawSkeletonAnim) _ui->PuppyPawSkeletonAnim->SetSkeletonData(PuppySkeleton::Paw());
}

void PuppyDailyRewardPage::LocaleTranslate() {
    if (_ui && _ui->ClaimTextText) _ui->ClaimTextText->Lang("Common_Btn_Claim");
}

// Needed because the icons and the amount keep their active state from one opening to the next.
void PuppyDailyRewardPage::ClearReward() {
    if (!_ui) return;
    if (_ui->CoinIconGo) _ui->CoinIconGo->SetActive(false);
    if (_ui->HintIconGo) _ui->HintIconGo->SetActive(false);
    if (_ui->CountGo) _ui->CountGo->SetActive(false);
}

void PuppyDailyRewardPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    // The page object can be opened again; left set from the last closing, this flag would make
    // CloseUI return at once.
    _closing = false;
    // An argument of another type casts to null and is handled like no argument.
    _arg = std::dynamic_pointer_cast<PuppyDailyRewardArg>(arg);
    if (!_arg || !_ui) {
        // Nothing to show: not the last opening's reward either.
        ClearReward();
        return;
    }
    AnalyzeMgr::SendDlgShow(DlgShow::DlgNameEnum::DlgNameDailyRewardDlg, DlgShow::SourceEnum::SourceHomeScr,
                            DlgShow::TimingEnum::TimingClick);
    if (_ui->TitleText)
        _ui->TitleText->Lang("Daily_Reward_PopUp_Title_" + std::to_string(engine::Random::Shared().Range(1, 13)));
    if (!_arg->DailyReward) {
        D::Error("[PuppyDailyRewardPage] can't get puppy daily reward.");
        ClearReward();
        return;
    }
    const ConfPuppyDailyReward& row = *_arg->DailyReward;
    if (_ui->CoinIconGo) _ui->CoinIconGo->SetActive(row.Coin > 0);
    if (_ui->HintIconGo) _ui->HintIconGo->SetActive(row.Hint > 0);
    if (_ui->CountGo) _ui->CountGo->SetActive(true);
    // Coins take precedence for the amount, as they do for the flight in CloseUI: Coin 50 reads
    // "x50", while Coin 0 with Hint 2 reads "x2".
    if (_ui->CountTextText) _ui->CountTextText->SetText("x" + std::to_string(row.Coin > 0 ? row.Coin : row.Hint));
}

void PuppyDailyRewardPage::PlayInAnimation(Callback callback) {
    // Comes before the animation starts, so the panel is already at its final height when the
    // dialog appears.
    KeepPuppyBelowTheLogo();
    if (_windowAnimation)
        _windowAnimation->PlayInAnimation(std::move(callback));
    else
        GamePage::PlayInAnimation(std::move(callback));
}

// The puppy stands on the dialog's title; on shorter screens it would stand over home's logo. The dialog goes
// down until the puppy's frame clears the logo, as far as the room above the bottom bar allows.
void PuppyDailyRewardPage::KeepPuppyBelowTheLogo() {
    engine::Node* content = BaseUI && BaseUI->Content ? BaseUI->Content->GetNode() : nullptr;
    engine::Node* panelNode = content ? content->FindChild("Panel") : nullptr;
    auto* panel = panelNode ? panelNode->GetComponent<engine::RectTransform>() : nullptr;
    auto* page = GetNode()->GetComponent<engine::RectTransform>();
    if (!panel || !page || !_ui || !_ui->PuppyTrans) return;
    // The template's place is stored once and restored on each call before measuring. Otherwise a
    // drop from an earlier opening would be measured as the start and the panel would sink further
    // each time.
    if (!_panelAt) _panelAt = panel->anchoredPosition();
    panel->SetAnchoredPosition(*_panelAt);
    auto* home = UIMgr::Inst ? UIMgr::Inst->GetPage<HomePage>(UIType::Home, true) : nullptr;
    engine::Node* logo = home && home->IsOpening && home->UI() ? home->UI()->GameLogoGo : nullptr;
    // With home closed or its logo hidden there is nothing to clear, and the panel stays at the
    // template's place just restored.
    if (!logo || !logo->ActiveInHierarchy() || !logo->GetComponent<engine::RectTransform>()) return;
    // Heights in the page's own space, so the show's scale of the content does not count.
    auto span = [page](const engine::RectTransform* rt) {
        float low = 0, high = 0;
        bool first = true;
        // Lowest and highest are taken over all the corners, so the result does not depend on the
        // order they come in; the first corner seeds both.
        for (const engine::Vec3& c : rt->GetWorldCorners()) {
            const float y = page->WorldToLocal({c.x, c.y}).y;
            low = first ? y : std::min(low, y);
            high = first ? y : std::max(high, y);
            first = false;
        }
        return std::pair{low, high};
    };
    // The puppy's top less the logo's bottom, with y growing upwards: a top at 700 and a bottom at
    // 620 overlap by 80. Zero or less means they are already clear.
    const float overlap = span(_ui->PuppyTrans).second - span(logo->GetComponent<engine::RectTransform>()).first;
    if (overlap <= 0) return;
    const float room = span(panel).first - (page->rect().yMin() + BottomRoom);
    // Room is what lies between the panel's bottom and the strip kept for the bottom bar. With the
    // page's bottom at -960 the strip ends at -680, so a panel bottom at -630 leaves 50, and an
    // overlap of 80 is cut to a drop of 50. Negative room counts as 0, so the panel is never
    // pushed up.
    const float drop = std::min(overlap, std::max(0.0f, room));
    panel->SetAnchoredPosition({_panelAt->x, _panelAt->y - drop});
}

void PuppyDailyRewardPage::PlayOutAnimation(Callback callback) {
    if (_windowAnimation)
        _windowAnimation->PlayOutAnimation(std::move(callback));
    else
        GamePage::PlayOutAnimation(std::move(callback));
}

void PuppyDailyRewardPage::CloseUI() {
    // The backdrop and the claim button may both answer while the dialog goes: one flight only.
    if (_closing || !IsOpening) return;
    // Set before the base closes, so a second call arriving during the closing stops at the check
    // above.
    _closing = true;
    GamePage::CloseUI();
    if (!_arg || !_arg->DailyReward || !_ui) return;
    const ConfPuppyDailyReward& row = *_arg->DailyReward;
    if (row.Coin > 0) {
        if (PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr)
            pfx->DoAddStackOfCoins(row.Coin, true, _ui->CoinIconGo);
    } else if (row.Hint > 0) {
        // The icon and amount vanish from the dialog as the flying copy starts, so the hint seems
        // to leave it. Hiding the icon does not stop ShowPropFly from reading its position.
        if (_ui->HintIconGo) _ui->HintIconGo->SetActive(false);
        if (_ui->CountGo) _ui->CountGo->SetActive(false);
        ShowPropFly(false, row.Hint, 0, _ui->HintIconGo, HomePage::MainPlayBtnHomeTransform);
    }
}

void PuppyDailyRewardPage::ShowPropFly(bool coin, int count, int effectCount, engine::Node* from,
                                       const char* targetName) {
    PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
    engine::Node* target = UIMgr::Inst ? UIMgr::Inst->QueryTransform(targetName) : nullptr;
    // A missing effect manager, source or target only skips the show; nothing here changes the
    // player's stock.
    if (!pfx || !from || !target) return;
    PfxInfo info(PfxType::PropFly);
    info.Parent = engine::Handle<engine::Node>(PfxMgr::LayerNode(UILayer::DialogHigh));
    info.OriginPos = from->Position();
    info.TargetPos = target->Position();
    info.TargetScale = {FlyScale, FlyScale, FlyScale};
    // The wait before the flight grows by half a second per effect: 0.3 s for a count of 0, as
    // CloseUI passes, and 1.3 s for 2.
    info.StayTime = 0.3f + 0.5f * static_cast<float>(effectCount);
    info.Duration = FlyTime;
    info.EaseX = engine::Ease::OutCubic;
    info.EaseY = engine::Ease::OutCubic;
    info.arg0 = count;
    info.arg1 = engine::Sprite::Load(coin ? CoinIconPath : HintIconPath);
    // Captures only the flag and not the page, because the flight can end after the dialog has
    // gone; the managers are looked up again at that moment for the same reason.
    info.OnFinish = [coin](PfxBehaviour*) {
        if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
            GameMgr::Inst->SoundMgr->PlaySound(coin ? AudioIndex::CoinAdd : AudioIndex::RewardAdd, 0, 1,
                                               PitchLevel::Level5);
        if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
    };
    pfx->Show(info);
}

}  // namespace game
