/*
 * Shows one display slot, either filled with a butterfly, its background and a delete button, or
 * empty with the hold mark. ShowButterfly keeps the index and the visible parts in step, and the
 * delete click reports to ButterflyHandler before emptying the slot through the same method.
 */
#include "meta/butterfly/ButterflyBooth.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyBooth);

namespace {
void ShowNode(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

void ButterflyBooth::Awake() {
    engine::Node* node = GetNode();
    // References assigned beforehand are kept; the child names are only the fallback, and a part
    // that isn't found stays null, which ShowButterfly tolerates.
    if (!UIButtonDelete)
        if (engine::Node* child = node->FindChild("Delete")) UIButtonDelete = child->GetComponent<UIButton>();
    if (!bg) bg = node->FindChild("Bg");
    if (!ObjHold) ObjHold = node->FindChild("Hold");
    if (!Icon)
        if (engine::Node* child = node->FindChild("Icon")) {
            Icon = child->GetOrAddComponent<ButterflyIcon>();
        }
    // Wired directly: no click sound and no input lock, so several slots can be emptied quickly.
    if (UIButtonDelete && !_wired) {
        // Keeps a repeated Awake from adding a second listener to the button.
        _wired = true;
        engine::Handle<ButterflyBooth> self(this);
        UIButtonDelete->onClick.AddListener([self] {
            if (ButterflyBooth* booth = self.GetLive()) booth->OnClickDelete();
        });
    }
}

void ButterflyBooth::ShowButterfly(int butterflyIndex) {
    // Any negative index means empty and is stored as -1.
    _butterflyIndex = butterflyIndex < 0 ? -1 : butterflyIndex;
    const bool shown = _butterflyIndex >= 0;
    if (shown && Icon) Icon->SetButterFlyIcon(_butterflyIndex, true);
    ShowNode(Icon ? Icon->GetNode() : nullptr, shown);
    ShowNode(UIButtonDelete ? UIButtonDelete->GetNode() : nullptr, shown);
    ShowNode(bg, shown);
    ShowNode(ObjHold, !shown);
}

void ButterflyBooth::OnClickDelete() {
    if (_butterflyIndex < 0 || !ButterflyHandler::IsCanEditDisplayButterfly()) return;
    const int butterfly = _butterflyIndex;
    // The handler needs the butterfly's index, so it's called before ShowButterfly(-1) clears it.
    ButterflyHandler::EditDisplayButterfly(_spectacle, _slotIndex, butterfly);
    ShowButterfly(-1);
}

}  // namespace game
