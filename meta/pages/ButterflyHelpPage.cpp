/*
 * Runs the butterfly rules dialog: Init binds the view and its button, LocaleTranslate fills the
 * texts, and Prepare fades in the blur and plays the content clip. Prepare also notes whether the
 * guide opened the page, and Clear reads that note to decide whether to send its message. A
 * missing view or label is skipped, so the page still opens and closes without it.
 */
#include "meta/pages/ButterflyHelpPage.h"

#include "core/Messager.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyPageArgs.h"
#include "ui/bindings/ButterflyHelpUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyHelpPage);

void ButterflyHelpPage::Init() {
    GamePage::Init();
    // Its content plays its own show clip.
    IsShowAnim = false;
    _ui = dynamic_cast<ButterflyHelpUI*>(BaseUI);
    if (!_ui) return;
    // The listener holds a handle instead of the raw pointer, so a tap that comes after the page
    // is gone does nothing.
    engine::Handle<ButterflyHelpPage> self(this);
    ButtonExtension::AddListener(_ui->BtnUIButton, [self] {
        if (ButterflyHelpPage* page = self.GetLive()) page->CloseUI();
    });
}

void ButterflyHelpPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Butterfly_BasicGuide_Title");
    if (_ui->StepText1Text) _ui->StepText1Text->Lang("Butterfly_BasicGuide_Content_1");
    if (_ui->StepText2Text) _ui->StepText2Text->Lang("Butterfly_BasicGuide_Content_2");
    if (_ui->StepText3Text) _ui->StepText3Text->Lang("Butterfly_BasicGuide_Content_3");
    if (_ui->BtnTextText) _ui->BtnTextText->Lang("Butterfly_BasicGuide_Btn");
}

void ButterflyHelpPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (auto* help = dynamic_cast<ButterflyHelpArg*>(arg.get())) _isFromGuide = help->IsFromGuide;
    if (_isFromGuide) ButterflyHandler::UpdateShowHelpGuide();
    if (_gameUI && _gameUI->BlurBgCanvasGroup) {
        SetBlurBgState(true);
        // Starting from 0 makes the blur fade in at every opening, even if the last one left it at
        // 1.
        _gameUI->BlurBgCanvasGroup->alpha = 0;
        engine::UiTweens::Fade(_gameUI->BlurBgCanvasGroup, 1, BlurTime)->SetTarget(this);
    }
    if (_ui && _ui->ContentAnim) _ui->ContentAnim->Play(AniName);
}

void ButterflyHelpPage::Clear() {
    GamePage::Clear();
    // Sent after the base class has cleared, and not at all when the help button opened the page.
    if (_isFromGuide) Messager::Dispatch<>(MessageCmd::OnShowBoxItem);
    if (_ui && _ui->ContentAnim) _ui->ContentAnim->Stop();
}

}  // namespace game
