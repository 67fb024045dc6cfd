/*
 * Presents one scene as a tappable banner and decides what a tap does. Awake finds the parts and
 * wires the button, and Prepare sets the scene, the lock state and the marks. OnClickSelect then
 * acts on the state Prepare stored, so a banner must be prepared again to notice an unlock or to
 * accept another tap after one that was acted on.
 */
#include "meta/butterfly/SceneBanner.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "ui/effects/PfxMgr.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneBanner);

namespace {
// Touches the node only when its state really changes; a null node is passed over.
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}

// The scene the data names, the first before any has been named (as the scene page reads it).
ButterFlySpectacle SelectedScene() {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    return data && data->SelectSpectacle != ButterFlySpectacle::None ? data->SelectSpectacle
                                                                     : ButterFlySpectacle::First;
}
}  // namespace

void SceneBanner::Awake() {
    engine::Node* node = GetNode();
    if (!SelectButton)
        if (engine::Node* child = node->FindChild("SelectButton")) SelectButton = child->GetComponent<UIButton>();
    if (!LockGo) LockGo = node->FindChild("Lock");
    if (!BlackGo) BlackGo = node->FindChild("Black");
    if (!SelectGo) SelectGo = node->FindChild("Selected");
    // Wired directly: a banner tap has no click sound and takes no input lock.
    if (SelectButton && !_wired) {
        _wired = true;
        // The listener holds a handle, so a tap arriving after the banner is gone does nothing.
        engine::Handle<SceneBanner> self(this);
        SelectButton->onClick.AddListener([self] {
            if (SceneBanner* banner = self.GetLive()) banner->OnClickSelect();
        });
    }
}

void SceneBanner::Prepare(ButterFlySpectacle spectacle) {
    _spectacle = spectacle;
    _isClick = false;
    _isUnlock = ButterflyHandler::IsUnLockScene(spectacle);
    ShowNode(LockGo, !_isUnlock);
    ShowNode(BlackGo, !_isUnlock);
    ShowNode(SelectGo, SelectedScene() == spectacle);
}

void SceneBanner::OnClickSelect() {
    // Locked taps return before the latch below, so the toast can show on each of them.
    if (!_isUnlock) {
        if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
            GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(LockTips));
        return;
    }
    if (_isClick) return;
    // Set until the next Prepare, so a quick second tap cannot close the editor or open the scene
    // twice.
    _isClick = true;
    if (SelectedScene() == _spectacle)
        Messager::Dispatch<ButterFlySpectacle>(MessageCmd::OnSelectShowButterFly, _spectacle);
    else
        ButterflyHandler::ShowButterFly(_spectacle, ButterflyFrom::None);
}

}  // namespace game
