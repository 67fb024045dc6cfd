/*
 * Decides whether one activity entrance may show, loads its view on demand and forwards the host's
 * calls to it. CheckAndLoad comes first, since the play and query calls need a live view and do
 * nothing, or answer false or 0, without one. The unlock rule is asked again before each animation
 * or page check, so a change in between takes effect.
 */
#include "play/main/FinishEntranceInfo.h"

#include <cmath>

#include "play/main/ButterflyFinishEntrance.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/shell/UIMgr.h"

namespace game {

FinishEntranceInfo::FinishEntranceInfo(::game::FinishEntranceType type, engine::Node* parent)
    : FinishEntranceType(type) {
    engine::Node* holder = parent ? GameViewFactory::CreateEmptyEntrance(parent) : nullptr;
    if (holder) holder->SetActive(false);
    // _parent keeps the new empty holder, not the parent passed in; showing and hiding act on this
    // holder alone.
    _parent = holder;
}

bool FinishEntranceInfo::Check() const {
    return FinishEntranceType == ::game::FinishEntranceType::Butterfly && ButterflyFinishEntrance::IsUnlockFromFinish();
}

bool FinishEntranceInfo::Allowed() const {
    return Entrance() && FinishEntranceType == ::game::FinishEntranceType::Butterfly &&
           ButterflyFinishEntrance::IsUnlockFromFinish();
}

BaseFinishEntrance* FinishEntranceInfo::Load() {
    if (FinishEntranceType != ::game::FinishEntranceType::Butterfly) return nullptr;
    engine::Node* node = GameViewFactory::CreatButterflyFinishEntrance(_parent.GetLive());
    return node ? node->GetComponent<BaseFinishEntrance>() : nullptr;
}

bool FinishEntranceInfo::CheckAndLoad() {
    if (!Check()) {
        Hide();
        return false;
    }
    // The view is loaded again only if the handle no longer finds a live one.
    if (!Entrance()) _finishEntrance = Load();
    Hide();
    return true;
}

void FinishEntranceInfo::Hide() {
    BaseFinishEntrance* entrance = Entrance();
    if (!entrance) return;
    UpdateIsShow(false);
    entrance->SetActive(false);
}

void FinishEntranceInfo::UpdateIsShow(bool show) {
    _isShow = show;
    if (engine::Node* holder = _parent.GetLive(); holder && holder->ActiveSelf() != show) holder->SetActive(show);
}

void FinishEntranceInfo::PlayInAnim() {
    if (!Allowed()) return;
    // The holder is switched on before the view inside it, and Enter runs last, on an active view.
    UpdateIsShow(true);
    if (UIMgr* ui = UIMgr::Inst) {
        // Input is blocked for the first half second of the entrance.
        ui->SetInputActive(false);
        ui->DelaySetInputActive(true, 0.5f);
    }
    BaseFinishEntrance* entrance = Entrance();
    entrance->SetActive(true);
    entrance->Enter();
}

void FinishEntranceInfo::PlayCustomAnim() {
    if (!Allowed()) return;
    BaseFinishEntrance* entrance = Entrance();
    if (entrance->IsActiveAndEnabled()) entrance->CustomAnim();
}

bool FinishEntranceInfo::CheckShowPage() {
    return Allowed() && Entrance()->CheckShowPage();
}

float FinishEntranceInfo::GetEnterAnimTime() {
    BaseFinishEntrance* entrance = Entrance();
    if (!entrance) return 0;
    const float time = entrance->GetEnterAnimTime();
    // A time near zero means no animation, so no half second is added; 1.1 becomes 1.6.
    return std::fabs(time) < 0.01f ? 0 : time + 0.5f;
}

void FinishEntranceInfo::RefreshState() {
    const bool show = CheckAndLoad();
    if (show == _isShow) return;
    if (show)
        PlayInAnim();
    else
        Hide();
}

}  // namespace game
