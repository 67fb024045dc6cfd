/*
 * Shows one survey invitation and reports how the player leaves it. Prepare takes the survey from
 * the argument and marks it as shown; Yes fetches its link, opens it and closes the page. Every
 * button ends in CloseUI, where one flag decides whether the exit counts as "later".
 */
#include "meta/pages/UserSurveyPage.h"

#include "core/D.h"
#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/UserSurveyDataMgr.h"
#include "engine/loop/Clock.h"
#include "engine/object/ComponentFactory.h"
#include "meta/pages/UserSurveyArg.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"
#include "ui/bindings/UserSurveyUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UserSurveyPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void UserSurveyPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<UserSurveyUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
    ButtonExtension::AddListener(_ui->LaterBtnUIButton, [this] { CloseUI(); });
    ButtonExtension::AddListener(_ui->YesBtnUIButton, [this] { OnClickYes(); });
}

void UserSurveyPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "Survey_Title");
    SetText(_ui->ContextText, "Survey_Content_1");
    SetText(_ui->LaterTextText, "Common_Btn_NotNow");
    SetText(_ui->YesTextText, "Common_Btn_Yes");
}

void UserSurveyPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    // An argument of another type, or none, leaves the survey and the remote flag from the
    // previous opening in place.
    if (auto* survey = dynamic_cast<UserSurveyArg*>(arg.get())) {
        _sendCloseBtnClickEvent = true;
        _cachedSurveyConfig = survey->SurveyData;
        _isRemote = survey->IsRemote;
    }
    // Only a remote survey stamps the time of its last showing.
    if (_isRemote && DataMgr::Inst && DataMgr::Inst->UserSurveyDataMgr)
        DataMgr::Inst->UserSurveyDataMgr->SetTimeOfLastShowRemoteSurvey(engine::Clock::Now());
    UserSurveyHandler::SetShowSurvey(_cachedSurveyConfig.Id);
    AnalyzeMgr::SendDlgShow(AnalyzeMgr::DlgShow::DlgNameEnum::DlgNameUserSurveyDlg,
                            AnalyzeMgr::DlgShow::SourceEnum::SourceMgScr, AnalyzeMgr::DlgShow::TimingEnum::TimingAuto);
}

void UserSurveyPage::CloseUI() {
    GamePage::CloseUI();
    // The flag is cleared below, so a second close before the next Prepare reports nothing.
    if (_sendCloseBtnClickEvent)
        AnalyzeMgr::SendBtnClick(AnalyzeMgr::BtnClick::BtnNameEnum::BtnNameLater,
                                 AnalyzeMgr::BtnClick::SourceEnum::SourceUserSurveyDlg);
    _sendCloseBtnClickEvent = false;
}

void UserSurveyPage::OnClickYes() {
    // Must come before the CloseUI at the end, or one tap would be reported as both Yes and later.
    _sendCloseBtnClickEvent = false;
    AnalyzeMgr::SendBtnClick(AnalyzeMgr::BtnClick::BtnNameEnum::BtnNameYes,
                             AnalyzeMgr::BtnClick::SourceEnum::SourceUserSurveyDlg);
    const std::string url = UserSurveyHandler::GetSurveyUrl(_cachedSurveyConfig);
    // With no link the error is logged, no browser opens, and the page still closes.
    if (url.empty())
        D::Error("[UserSurveyPage] No survey link is set (the UserSurveyUrl build setting)");
    else
        DeviceDefine::OpenURL(url);
    CloseUI();
}

}  // namespace game
