/*
 * Slides an entrance into place at x 0 and lets a skip jump its running animations to their end.
 * EnterAnim clears the skip flag that OnSkip sets, so it describes the latest entry only.
 */
#include "play/main/BaseFinishEntrance.h"

#include "core/D.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void BaseFinishEntrance::EnterAnim(bool isAni) {
    auto* rect = GetNode()->GetComponent<engine::RectTransform>();
    if (!rect) {
        D::Error("[BaseFinishEntrance] EnterAnim the entrance has no layout rectangle");
        return;
    }
    _isSkip = false;
    SetActive(true);
    if (!isAni) {
        rect->SetAnchoredPosition({0, 0});
        return;
    }
    const engine::Vec2 p = rect->anchoredPosition();
    // A Right entrance starts at 250 and a Left one at -250, with the height kept; the unanimated
    // path resets the height to 0 as well.
    rect->SetAnchoredPosition({_entrancePos == FinishEntrancePos::Right ? HideX : -HideX, p.y});
    engine::Tweens::KillAndReset(_tween);
    _tween = engine::Tweens::LocalMoveX(GetNode(), 0, AniTime);
}

void BaseFinishEntrance::OnSkip() {
    _isSkip = true;
    if (_tween && _tween->IsActive()) _tween->Complete();
    if (_sequence && _sequence->IsActive()) _sequence->Complete();
}

void BaseFinishEntrance::PlayCompleteAnim(engine::ClipAnimation* anim) {
    if (!anim || !anim->IsPlaying()) return;
    // Moving the time to the clip's full length shows its last pose at once.
    anim->SetTime(anim->Length(anim->CurrentClip()));
}

void BaseFinishEntrance::SetActive(bool flag) {
    if (GetNode()->ActiveSelf() != flag) GetNode()->SetActive(flag);
}

void BaseFinishEntrance::OnDestroy() {
    engine::Tweens::KillAndReset(_tween);
    engine::Tweens::KillAndReset(_sequence);
}

}  // namespace game
