/*
 * Draws a tab from two flags, its own focus and a lit look lent from outside. Changes to either go
 * through UpdateSelected, which shows the lit look while at least one is set. AddClickListener
 * only hands the action to the button, so moving the focus is left to callers of OnClickMe and
 * OnLoseFocus.
 */
#include "meta/home/HomeBehaviourItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/LangText.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HomeBehaviourItem);

namespace {
const bool kFields = (engine::TemplateFields::Register<HomeBehaviourItem>(&HomeBehaviourItem::Fields), true);

void Show(engine::Node* node, bool show) {
    if (node) node->SetActive(show);
}
}  // namespace

void HomeBehaviourItem::Fields(HomeBehaviourItem& c, engine::TemplateFieldVisitor& v) {
    v.NodeField("icon", c.icon);
    v.Ref("unselectedText", c.unselectedText);
    v.Ref("selectedText", c.selectedText);
    v.Ref("selectedBg", c.selectedBg);
    v.Ref("button", c.button);
    v.NodeField("redDot", c.redDot);
    // A tab shows its look once it knows its parts.
    if (v.Reading()) v.Later([&c] { c.UpdateSelected(); });
}

void HomeBehaviourItem::UpdateSelected() {
    // Ending the lent look on a focused tab leaves it lit, because _isFocus still holds.
    const bool lit = _isFocus || _lit;
    if (icon) {
        // Both tweens carry this item as their id, so the pair from the last change ends here.
        // Otherwise a quick focus and unfocus would pull the icon towards y 82 and y 43 at the
        // same time.
        engine::Tweens::Kill(static_cast<const void*>(this));
        const float scale = lit ? FocusScale : UnfocusScale;
        engine::Tweens::Scale(icon, scale, LookTime)->SetId(static_cast<const void*>(this));
        engine::Tweens::LocalMoveY(icon, lit ? FocusY : UnfocusY, LookTime)->SetId(static_cast<const void*>(this));
    }
    Show(selectedBg ? selectedBg->GetNode() : nullptr, lit);
    Show(selectedText ? selectedText->GetNode() : nullptr, lit);
    Show(unselectedText ? unselectedText->GetNode() : nullptr, !lit);
}

void HomeBehaviourItem::ShowLit(bool lit) {
    // Repeating the same value must not restart the icon's tweens.
    if (_lit == lit) return;
    _lit = lit;
    UpdateSelected();
}

void HomeBehaviourItem::OnClickMe() {
    _isFocus = true;
    UpdateSelected();
}

void HomeBehaviourItem::OnLoseFocus() {
    _isFocus = false;
    UpdateSelected();
}

void HomeBehaviourItem::SetTerm(const std::string& term) {
    // Both labels take the term, since UpdateSelected only switches which one is visible.
    if (unselectedText) unselectedText->Lang(term);
    if (selectedText) selectedText->Lang(term);
}

void HomeBehaviourItem::AddClickListener(std::function<void()> action) {
    ButtonExtension::AddListener(button, std::move(action));
}

void HomeBehaviourItem::RemoveClickListener() {
    ButtonExtension::RemoveAllListeners(button);
}

void HomeBehaviourItem::SetRedDot(bool isShow) {
    Show(redDot, isShow);
}

}  // namespace game
