/*
 * Keeps the entrance slots and shows or hides them by whether their activity may appear. Creating
 * and showing are separate steps: CheckAndLoad makes an entrance and leaves it hidden, then
 * PlayInAnim slides it in. RefreshState does both when the activity's state has changed.
 * InitHomeEntranceInfos comes first, as the walks cover only the slots it makes, and the refresh
 * message is heard only between AddEvent and RemoveEvent.
 */
#include "meta/home/HomeEntranceController.h"

#include "core/Messager.h"
#include "engine/object/Node.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/home/ButterflyHomeEntrance.h"
#include "ui/shell/GameViewFactory.h"

namespace game {

HomeEntranceInfo::HomeEntranceInfo(HomeEntranceType type, engine::Node* parent, HomeEntrancePos pos)
    : Type(type), _pos(pos) {
    // The holder gives the slot its place under the page before an entrance exists. A null parent
    // leaves no holder, and Load then returns null.
    engine::Node* holder = parent ? GameViewFactory::CreateEmptyEntrance(parent) : nullptr;
    if (holder) holder->SetActive(false);
    _parent = engine::Handle<engine::Node>(holder);
}

bool HomeEntranceInfo::Check() const {
    return Type == HomeEntranceType::Butterfly && ButterflyHandler::HomeIsShowActivity();
}

BaseHomeEntrance* HomeEntranceInfo::Load() {
    engine::Node* parent = _parent.GetLive();
    if (Type != HomeEntranceType::Butterfly || !parent) return nullptr;
    engine::Node* node = GameViewFactory::CreatButterflyHomeEntrance(parent);
    if (!node) return nullptr;
    auto* entrance = node->GetComponent<ButterflyHomeEntrance>();
    // A node that already has the component keeps it; a second one is not added.
    return entrance ? entrance : node->AddComponent<ButterflyHomeEntrance>();
}

bool HomeEntranceInfo::CheckAndLoad() {
    if (!Check()) return false;
    // The handle is not live before the first load or once the entrance has been destroyed, and
    // both cases load anew. True means that the entrance is ready, not that it is visible.
    if (!_homeEntrance.GetLive()) {
        BaseHomeEntrance* entrance = Load();
        if (!entrance) return false;
        _homeEntrance = engine::Handle<BaseHomeEntrance>(entrance);
        entrance->Init(_pos);
        PlayOutAnim();  // hidden until the show step
    }
    return true;
}

void HomeEntranceInfo::PlayInAnim(bool isAni) {
    // The activity may have closed since the entrance was loaded, so the check is repeated before
    // showing.
    if (!Check()) return;
    BaseHomeEntrance* entrance = _homeEntrance.GetLive();
    if (!entrance) return;
    // The holder becomes active before Enter, so the slide starts under an active parent.
    UpdateIsShow(true);
    entrance->Enter(isAni);
}

void HomeEntranceInfo::PlayOutAnim() {
    BaseHomeEntrance* entrance = _homeEntrance.GetLive();
    if (!entrance) return;
    entrance->Exit();
    UpdateIsShow(false);
}

void HomeEntranceInfo::UpdateIsShow(bool show) {
    _isShow = show;
    if (engine::Node* parent = _parent.GetLive(); parent && parent->ActiveSelf() != show) parent->SetActive(show);
}

void HomeEntranceInfo::RefreshState() {
    const bool shown = CheckAndLoad();
    // Compares what may show with what does show. True against false slides the entrance in, false
    // against true hides it, and equal values return, so repeated refreshes do not restart a
    // slide.
    if (shown == _isShow) return;
    if (shown)
        PlayInAnim(true);
    else
        PlayOutAnim();
}

void HomeEntranceController::InitHomeEntranceInfos(engine::Node* leftParent) {
    _rightHomeEntranceInfos.clear();
    _leftHomeEntranceInfos.clear();
    _leftHomeEntranceInfos.push_back(
        std::make_unique<HomeEntranceInfo>(HomeEntranceType::Butterfly, leftParent, HomeEntrancePos::Left));
}

void HomeEntranceController::PlayInAnimation(const engine::SequencePtr& sequence) {
    // The callback keeps a bare this, so the controller has to outlive the sequence.
    if (sequence) sequence->AppendCallback([this] { HomeEntranceEnterAnim(); });
}

void HomeEntranceController::PlayOutAnimation(const engine::SequencePtr& sequence) {
    if (sequence) sequence->AppendCallback([this] { HomeEntranceExit(); });
}

void HomeEntranceController::AddEvent() {
    if (_subscribed) return;
    Messager::Add(MessageCmd::RefreshHomeEntrance, this, &HomeEntranceController::RefreshHomeEntrance);
    _subscribed = true;
}

void HomeEntranceController::RemoveEvent() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::RefreshHomeEntrance, this, &HomeEntranceController::RefreshHomeEntrance);
    _subscribed = false;
}

void HomeEntranceController::CheckAndLoadActivityEntrance() {
    Each([](HomeEntranceInfo& info) { info.CheckAndLoad(); });
}

void HomeEntranceController::HomeEntranceEnterAnim() {
    Each([](HomeEntranceInfo& info) { info.PlayInAnim(true); });
}

void HomeEntranceController::HomeEntranceExit() {
    Each([](HomeEntranceInfo& info) { info.PlayOutAnim(); });
}

void HomeEntranceController::RefreshHomeEntrance() {
    Each([](HomeEntranceInfo& info) { info.RefreshState(); });
}

HomeEntranceInfo* HomeEntranceController::GetHomeEntranceInfo(HomeEntranceType type) {
    HomeEntranceInfo* found = nullptr;
    Each([&found, type](HomeEntranceInfo& info) {
        // Each cannot stop early, so the test on found keeps the first match; of two slots with
        // one type, the right list's wins.
        if (!found && info.Type == type) found = &info;
    });
    return found;
}

}  // namespace game
