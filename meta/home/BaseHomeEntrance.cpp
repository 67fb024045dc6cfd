/*
 * Brings an entrance to local position 0, 0, either at once or by a slide from its side, and hides
 * it by switching its node off.
 */
#include "meta/home/BaseHomeEntrance.h"

#include "core/D.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BaseHomeEntrance::Exit() {
    GetNode()->SetActive(false);
}

void BaseHomeEntrance::EnterAnim(bool isAni) {
    engine::Node* node = GetNode();
    auto* rect = node->GetComponent<engine::RectTransform>();
    if (!rect) {
        D::Error("[BaseHomeEntrance] EnterAnim objTrans is null");
        return;
    }
    node->SetActive(true);
    // An earlier slide would go on moving the node against the position set below.
    engine::Tweens::KillTarget(node);
    if (!isAni) {
        rect->SetAnchoredPosition({0, 0});
        return;
    }
    // One axis is replaced: Left starts at x -250 and keeps its present y.
    engine::Vec2 start = rect->anchoredPosition();
    switch (_entrancePos) {
        case HomeEntrancePos::Bottom:
            start.y = -HideY;
            break;
        case HomeEntrancePos::Right:
            start.x = HideX;
            break;
        case HomeEntrancePos::Left:
            start.x = -HideX;
            break;
    }
    rect->SetAnchoredPosition(start);
    // SetTarget ties both moves to the node, which is how KillTarget finds them at the next call.
    engine::Tweens::LocalMoveX(node, 0, AniTime)->SetTarget(node);
    engine::Tweens::LocalMoveY(node, 0, AniTime)->SetTarget(node);
}

}  // namespace game
