/*
 * Drives the decoration editor's two tabs, which share one scene, held in _spectacle and set by
 * Prepare at each opening. Tab taps change _tab, and UpdateSelectTab then brings the whole view in
 * line with it: colours, background, visible tab, its content and the confirm button. The tabs'
 * own content is left to SelectScene and SelectButterfly, to which the page passes the scene and,
 * for the latter, its own Init, Clear and event calls. Close and confirm share a latch that lets
 * one tap through per opening.
 */
#include "meta/pages/ButterflySelectPage.h"

#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/SelectButterfly.h"
#include "meta/butterfly/SelectScene.h"
#include "ui/bindings/ButterflySelectUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflySelectPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}

// SetActive is called only on a real change, so refreshing a tab that is already in the right
// state does not toggle its node.
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// The colour is written straight to the field, so the vertices must be marked dirty for the label
// to be redrawn with it.
void SetColor(engine::Text* label, engine::Color color) {
    if (!label) return;
    label->color = color;
    label->SetVerticesDirty();
}

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    image->SetAlpha(alpha);
    image->SetVerticesDirty();
}
}  // namespace

void ButterflySelectPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<ButterflySelectUI*>(BaseUI);
    if (!_ui) return;
    if (_ui->SceneTabGo) _selectScene = _ui->SceneTabGo->GetOrAddComponent<SelectScene>();
    if (_ui->ButterflyTabGo) _selectButterfly = _ui->ButterflyTabGo->GetOrAddComponent<SelectButterfly>();
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { OnClickClose(); });
    ButtonExtension::AddListener(_ui->ConfirmBtnUIButton, [this] { OnClickConfirm(); });
    ButtonExtension::AddListener(_ui->TabSceneUIButton, [this] { OnClickTab(ButterFlySelectTab::Scene); });
    ButtonExtension::AddListener(_ui->TabButterflyUIButton, [this] { OnClickTab(ButterFlySelectTab::ButterFly); });
    if (_selectButterfly) _selectButterfly->Init();
}

void ButterflySelectPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "Butterfly_Decoration_Title");
    SetText(_ui->TabSceneTextText, "Butterfly_Decoration_SubTitle_1");
    SetText(_ui->TabButterflyTextText, "Butterfly_Decoration_SubTitle_2");
    SetText(_ui->ConfirmTextText, "Common_Btn_Confirm");
    SetText(_ui->TextComingSoonText, "Butterfly_Decoration_ComingSoon_Content");
    if (_selectButterfly) SetText(_selectButterfly->TextEmpty, "Butterfly_Decoration_EmptyButterfly");
}

void ButterflySelectPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    // Releases the latch that the last opening's close or confirm tap left set; without this both
    // buttons would stay dead on reopening.
    _isClick = false;
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // With no data, or with None selected, the editor falls back to the first scene, so the tabs
    // are not filled with None.
    _spectacle =
        data && data->SelectSpectacle != ButterFlySpectacle::None ? data->SelectSpectacle : ButterFlySpectacle::First;
    _tab = ButterFlySelectTab::Scene;
    // Called directly because OnClickTab returns early when the tab is unchanged, and _tab is
    // already Scene here, so the first fill would be skipped.
    UpdateSelectTab();
}

void ButterflySelectPage::Clear() {
    GamePage::Clear();
    if (_selectButterfly) _selectButterfly->Clear();
}

void ButterflySelectPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::OnSelectShowButterFly, this, &ButterflySelectPage::OnSelectShowButterFly);
    if (_selectButterfly) _selectButterfly->AddEvent();
}

void ButterflySelectPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnSelectShowButterFly, this, &ButterflySelectPage::OnSelectShowButterFly);
    if (_selectButterfly) _selectButterfly->RemoveEvent();
}

void ButterflySelectPage::OnRemove() {
    GamePage::OnRemove();
    // Clear leaves the prefab's bundle loaded; it is unloaded here, when the page itself is
    // removed.
    AssetBundleMgr::UnloadAbAndAssets(SelectButterfly::ChoosePrefab);
}

void ButterflySelectPage::UpdateSelectTab() {
    if (!_ui) return;
    const bool scene = _tab == ButterFlySelectTab::Scene;
    SetColor(_ui->TabSceneTextText, scene ? SelectColor : NormalColor);
    SetColor(_ui->TabButterflyTextText, scene ? NormalColor : SelectColor);
    // The selected tab's own image turns transparent and the other's opaque: on the scene tab,
    // scene 0 and butterfly 1.
    SetAlpha(_ui->TabSceneImg, scene ? 0.0f : 1.0f);
    SetAlpha(_ui->TabButterflyImg, scene ? 1.0f : 0.0f);
    if (engine::Node* bg = _ui->TabBgGo) {
        engine::Vec3 scale = bg->LocalScale();
        // One background serves both tabs: x scale 1 for the scene tab, -1 mirrors it for the
        // butterfly tab. The current scale is read first so that y and z keep their values.
        scale.x = scene ? 1.0f : -1.0f;
        bg->SetLocalScale(scale);
    }
    // Each tab's node is shown before its Fill, so the content is built on an active node.
    ShowNode(_ui->SceneTabGo, scene);
    if (scene && _selectScene) _selectScene->Fill(_spectacle);
    ShowNode(_ui->ButterflyTabGo, !scene);
    if (!scene && _selectButterfly) _selectButterfly->Fill(_spectacle);
    // Leaving the butterfly tab clears its content; coming back fills it anew from _spectacle.
    if (scene && _selectButterfly) _selectButterfly->Clear();
    ShowNode(_ui->ConfirmBtnGo, !scene);
}

void ButterflySelectPage::OnClickTab(ButterFlySelectTab tab) {
    // A tap on the open tab must not refill it.
    if (tab == _tab) return;
    _tab = tab;
    UpdateSelectTab();
}

void ButterflySelectPage::OnClickClose() {
    // The latch is set before CloseUI, so a second tap on either button while the page closes is
    // ignored until the next Prepare.
    if (_isClick) return;
    _isClick = true;
    CloseUI();
}

void ButterflySelectPage::OnClickConfirm() {
    if (_isClick) return;
    _isClick = true;
    ButterflyHandler::GetSelectedButterFlyList(_spectacle);
    CloseUI();
}

// The scene carried by the message is not looked at: the message closes the page whichever scene
// it names, but only while IsOpening holds. It does not go through the click latch.
void ButterflySelectPage::OnSelectShowButterFly(ButterFlySpectacle /*spectacle*/) {
    if (IsOpening) CloseUI();
}

}  // namespace game
