/*
 * Announces an unlocked scene with its picture. Prepare takes the scene from the argument and
 * loads the picture by the scene's number; Clear lets the picture go and asks for that same
 * scene's butterflies to be shown. Both buttons close the page, and their listeners are added in
 * AddEvent and dropped in RemoveEvent, so the two must stay paired or listeners would pile up.
 */
#include "meta/pages/ButterflyUnlockScenePage.h"

#include "core/D.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "ui/bindings/ButterflyUnlockSceneUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyUnlockScenePage);

void ButterflyUnlockScenePage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<ButterflyUnlockSceneUI*>(BaseUI);
}

void ButterflyUnlockScenePage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Butterfly_UnlockScene_Title");
    if (_ui->DescText) _ui->DescText->Lang("Butterfly_UnlockScene_Content");
}

void ButterflyUnlockScenePage::AddEvent() {
    GamePage::AddEvent();
    if (!_ui) return;
    engine::Handle<ButterflyUnlockScenePage> self(this);
    auto close = [self] {
        if (ButterflyUnlockScenePage* page = self.GetLive()) page->CloseUI();
    };
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, close);
    ButtonExtension::AddListener(_ui->OkBtnUIButton, close);
}

void ButterflyUnlockScenePage::RemoveEvent() {
    GamePage::RemoveEvent();
    if (!_ui) return;
    ButtonExtension::RemoveAllListeners(_ui->CloseBtnUIButton);
    ButtonExtension::RemoveAllListeners(_ui->OkBtnUIButton);
}

void ButterflyUnlockScenePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    auto* unlock = dynamic_cast<ButterflyUnlockSceneArg*>(arg.get());
    // A missing argument or one of another type gives None, which is handled just below as an
    // error.
    _spectacle = unlock ? unlock->Spectacle : ButterFlySpectacle::None;
    int number = static_cast<int>(_spectacle);
    if (_spectacle == ButterFlySpectacle::None || _spectacle == ButterFlySpectacle::ToBeContinued) {
        D::Error("[ButterflyUnlockScenePage] unavailable butterfly Scene. Spectacle: {0}",
                 static_cast<int>(_spectacle));
        // Only the picture's number falls back to 0; _spectacle keeps its value, and Clear passes
        // that on.
        number = 0;
    }
    _picturePath = D::SafeFormat(ScenePicture, number);
    auto sprite = engine::Sprite::Load(_picturePath);
    // If the picture fails to load, the image is left as it was.
    if (_ui && _ui->SceneImg && sprite) {
        _ui->SceneImg->sprite = sprite;
        _ui->SceneImg->SetVerticesDirty();
    }
}

void ButterflyUnlockScenePage::Clear() {
    GamePage::Clear();
    // The picture lies in the scenes' shared atlas, which the editor uses too: only this page's hold on it
    // goes, not the atlas's bundle.
    if (_ui && _ui->SceneImg) _ui->SceneImg->sprite.reset();
    _picturePath.clear();
    // Runs at every Clear, whichever way the page was closed.
    ButterflyHandler::ShowButterFly(_spectacle, ButterflyFrom::None);
}

}  // namespace game
