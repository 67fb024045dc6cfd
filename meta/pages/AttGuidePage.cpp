/*
 * Fills the guide's labels from locale keys and closes the page from its continue button. The
 * tracker is called from Clear and not from the button, so the call does not depend on how the
 * page was closed.
 */
#include "meta/pages/AttGuidePage.h"

#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "ui/bindings/AttGuideUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AttGuidePage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void AttGuidePage::Init() {
    GamePage::Init();
    IsRemove = true;
    ClickBlankClose = false;
    // With another binding class _ui is null, and the page then gets neither listener nor texts.
    _ui = dynamic_cast<AttGuideUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->ContinueBtnUIButton, [this] { CloseUI(); });
}

void AttGuidePage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "Att_Guide_Title");
    SetText(_ui->Content1Text, "Att_Guide_Content_1");
    SetText(_ui->Content2Text, "Att_Guide_Content_2");
    SetText(_ui->Content3Text, "Att_Guide_Content_3");
    SetText(_ui->ContinueTextText, "Common_Btn_Continue");
}

void AttGuidePage::Clear() {
    // Read before the base Clear, which may change it; clearing a page that was not open makes no
    // tracker call.
    const bool wasOpen = IsOpening;
    GamePage::Clear();
    if (wasOpen && AdTrackerMgr::Inst) AdTrackerMgr::Inst->OnClick(nullptr);
}

}  // namespace game
