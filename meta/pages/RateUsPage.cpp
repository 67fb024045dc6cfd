/*
 * Runs the star prompt. Init gives the star nodes zero-based indices and a callback into
 * OnClickStar, which sets _starCount, relights the row and enables Rate; OnClickYesBtn then picks
 * the next step from that count. Prepare resets stars, count and button together, so Rate stays
 * disabled until a star has been chosen and the count is at least 1.
 */
#include "meta/pages/RateUsPage.h"

#include <fmt/format.h>

#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/RateDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "meta/pages/RateStarItem.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/bindings/RateUsUI.h"
#include "ui/framework/AbstractUIManager.h"
#include "ui/framework/UIType.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RateUsPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void RateUsPage::Init() {
    GamePage::Init();
    IsRemove = true;
    ClickBlankClose = false;
    _ui = dynamic_cast<RateUsUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->RateBtnUIButton, [this] { OnClickYesBtn(); });
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
    // Emptied first, so that running Init again does not list the same stars twice.
    _rateStarItems.clear();
    if (engine::Node* stars = _ui->StarsGo) {
        for (size_t i = 0; i < stars->ChildCount(); ++i) {
            engine::Node* child = stars->Child(i);
            RateStarItem* item = child->GetComponent<RateStarItem>();
            // The layout may carry plain nodes as stars; those without a RateStarItem get one
            // here.
            if (!item) item = child->AddComponent<RateStarItem>();
            item->Init(static_cast<int>(i), [this](int index) { OnClickStar(index); });
            _rateStarItems.push_back(item);
        }
    }
}

void RateUsPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "RateUS_Title");
    SetText(_ui->ContextText, "RateUS_Context");
    SetText(_ui->RateTextText, "RateUS_Btn_Rate");
}

void RateUsPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    AnalyzeMgr::SendDlgShow(AnalyzeMgr::DlgShow::DlgNameEnum::DlgNameRateDlg,
                            AnalyzeMgr::DlgShow::SourceEnum::SourceMgScr, AnalyzeMgr::DlgShow::TimingEnum::TimingAuto);
    // Whatever the player does now, this level never asks again.
    if (DataMgr::Inst && DataMgr::Inst->RateDataMgr && DataMgr::Inst->MainPlayDataMgr)
        DataMgr::Inst->RateDataMgr->SetShowRate(DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex());
    for (RateStarItem* star : _rateStarItems) star->SetStarState(false);
    _starCount = 0;
    UpdateRateState(false);
}

void RateUsPage::UpdateRateState(bool isOn) {
    if (!_ui) return;
    if (_ui->RateBtnUIButton) _ui->RateBtnUIButton->SetInteractable(isOn);
    if (_ui->Bg_GreenGo) _ui->Bg_GreenGo->SetActive(isOn);
    if (_ui->Bg_GrayGo) _ui->Bg_GrayGo->SetActive(!isOn);
}

void RateUsPage::OnClickStar(int index) {
    // Index 2 gives a count of 3: the stars with indices 0, 1 and 2 are lit and those above go
    // dark, so the row can shrink as well as grow.
    _starCount = index + 1;
    for (RateStarItem* star : _rateStarItems) star->SetStarState(star->Index() <= index);
    UpdateRateState(true);
}

void RateUsPage::OnClickYesBtn() {
    // Copied before closing, so the branch and the analytics below use the count at the tap,
    // whatever CloseUI does to the page.
    const int stars = _starCount;
    CloseUI();
    if (stars >= 5) {
        ShowRateUsPage();
    } else if (AbstractUIManager* ui = Manager()) {
        ui->OpenPage(UIType::RateUsFeedback);
    }
    // Sent for either outcome, with the count in the name: three stars report rate_stars_3.
    AnalyzeMgr::SendBtnClick(AnalyzeMgr::BtnClick::BtnNameEnum(fmt::format("rate_stars_{0}", stars)),
                             AnalyzeMgr::BtnClick::SourceEnum::SourceRateDlg);
}

void RateUsPage::ShowRateUsPage() {
    DeviceDefine::ShowRateUsPage();
}

}  // namespace game
