/*
 * Holds what side bar items share: their template fields and the switching of their node, where
 * entering follows IsUnlock, which subclasses override.
 */
#include "play/views/SideItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SideItemFields(SideItem& item, engine::TemplateFieldVisitor& v) {
    v.Enum("positionType", item.positionType, {"None", "Left", "Right"});
    v.Ref("animTransform", item.animTransform);
    v.Field("isEnter", item.isEnter);
}

void SideItem::EnterAnim() {
    engine::Node* node = GetNode();
    const bool show = IsUnlock();
    if (node->ActiveSelf() != show) node->SetActive(show);
}

// Without isEnter the node stays as it was.
void SideItem::ExitAnim() {
    if (isEnter && GetNode()->ActiveSelf()) GetNode()->SetActive(false);
}

}  // namespace game
