/*
 * Runs the entrances at the sides of the finish page: builds them, slides them in, then plays
 * their own animations one by one. PlayInAnimation appends all this to the caller's sequence and
 * remembers it. An entrance that opens a page raises a counted hold and pauses the sequence;
 * RemoveShowNextEntranceFlag lowers the count and resumes it at zero. Between AddEvent and
 * RemoveEvent, messages can also drive the hold and the refreshes.
 */
#include "meta/FinishEntranceController.h"

#include "core/Messager.h"
#include "ui/shell/UIMgr.h"

namespace game {

// Clearing the lists destroys the old infos, while the steps of an entrance sequence keep raw
// pointers to them, so this must not run while such a sequence can still play.
void FinishEntranceController::InitFinishEntranceInfos(engine::Node* leftParent) {
    _finishLeftEntranceInfos.clear();
    _finishRightEntranceInfos.clear();
    _finishLeftEntranceInfos.push_back(std::make_unique<FinishEntranceInfo>(FinishEntranceType::Butterfly, leftParent));
}

void FinishEntranceController::CheckAndLoadEntrance() {
    for (auto& info : _finishLeftEntranceInfos) info->CheckAndLoad();
    for (auto& info : _finishRightEntranceInfos) info->CheckAndLoad();
}

void FinishEntranceController::EnterAnim() {
    for (auto& info : _finishLeftEntranceInfos) info->PlayInAnim();
    for (auto& info : _finishRightEntranceInfos) info->PlayInAnim();
}

void FinishEntranceController::HideEntrance() {
    for (auto& info : _finishLeftEntranceInfos) info->Hide();
    for (auto& info : _finishRightEntranceInfos) info->Hide();
}

void FinishEntranceController::PlayInAnimation(const engine::SequencePtr& sequence) {
    if (!sequence) return;
    _enterSequence = sequence;
    // The slide-in is a step of the sequence, so it waits for whatever the caller appended before.
    // The step captures `this`, so the controller must outlive the sequence.
    sequence->AppendCallback([this] { EnterAnim(); });
    ShowActivityEntrance(sequence);
}

void FinishEntranceController::ShowActivityEntrance(const engine::SequencePtr& sequence) {
    // One showable slot of the left list, then one of the right, and so on.
    size_t left = 0, right = 0;
    // Moves `at` past entrances that fail Check and returns the next that passes, or null at the
    // list's end. Check is asked while the sequence is built, not when the step plays.
    auto next = [](std::vector<std::unique_ptr<FinishEntranceInfo>>& list, size_t& at) -> FinishEntranceInfo* {
        while (at < list.size()) {
            FinishEntranceInfo* info = list[at++].get();
            if (info->Check()) return info;
        }
        return nullptr;
    };
    // The sequence owns its callbacks, so a shared pointer inside one would keep the sequence
    // alive for good.
    std::weak_ptr<engine::Sequence> held = sequence;
    bool fromLeft = true;
    // With A, B, C on the left, B not showable, and D on the right, the order is A, D, C. A side
    // with nothing left gives null, and the turn passes to the other.
    while (left < _finishLeftEntranceInfos.size() || right < _finishRightEntranceInfos.size()) {
        FinishEntranceInfo* info =
            fromLeft ? next(_finishLeftEntranceInfos, left) : next(_finishRightEntranceInfos, right);
        fromLeft = !fromLeft;
        if (!info) continue;
        sequence->AppendCallback([this, info, held] {
            info->PlayCustomAnim();
            if (!info->CheckShowPage()) return;
            AddShowNextEntranceFlag();
            // The pause keeps the following steps back until the hold is released; the interval
            // appended below then still has to run.
            if (auto s = held.lock()) s->Pause();
        });
        sequence->AppendInterval(info->GetEnterAnimTime());
    }
}

void FinishEntranceController::RemoveShowNextEntranceFlag() {
    // A reveal with no hold on (a top-bar dialog closing) must not bank a release for the next pause.
    if (_showNextEntranceFlag > 0) --_showNextEntranceFlag;
    // With two holds the first release leaves 1 and the sequence stays paused; the second reaches
    // 0 and plays it on. If the sequence is already gone, only the count changes.
    if (_showNextEntranceFlag > 0) return;
    if (auto s = _enterSequence.lock()) s->Play();
}

void FinishEntranceController::SetInputActive(bool isActive) {
    if (UIMgr::Inst) UIMgr::Inst->SetInputActive(isActive);
}

// Searches the left list first and gives null when the type is in neither. The controller keeps
// ownership, so the pointer is good only until the lists are next built.
FinishEntranceInfo* FinishEntranceController::GetFinishEntranceInfo(FinishEntranceType type) const {
    for (const auto& info : _finishLeftEntranceInfos)
        if (info->FinishEntranceType == type) return info.get();
    for (const auto& info : _finishRightEntranceInfos)
        if (info->FinishEntranceType == type) return info.get();
    return nullptr;
}

void FinishEntranceController::RefreshFinishEntrance() {
    for (auto& info : _finishRightEntranceInfos) info->RefreshState();
    for (auto& info : _finishLeftEntranceInfos) info->RefreshState();
}

void FinishEntranceController::RefreshFinishEntrance(FinishEntranceType type) {
    for (auto& info : _finishRightEntranceInfos)
        if (info->FinishEntranceType == type) info->RefreshState();
    for (auto& info : _finishLeftEntranceInfos)
        if (info->FinishEntranceType == type) info->RefreshState();
}

void FinishEntranceController::AddEvent() {
    // Without this guard a second call would register every handler twice, and one message would
    // then count as two holds.
    if (_listening) return;
    Messager::Add(MessageCmd::AddShowNextEntranceFlag,
                  Action<>(this, &FinishEntranceController::AddShowNextEntranceFlag));
    Messager::Add(MessageCmd::RemoveShowNextEntranceFlag,
                  Action<>(this, &FinishEntranceController::RemoveShowNextEntranceFlag));
    Messager::Add(MessageCmd::RefreshFinishEntrance, Action<>(this, &FinishEntranceController::OnRefreshAll));
    Messager::Add(MessageCmd::RefreshOneFinishEntrance,
                  Action<FinishEntranceType>(this, &FinishEntranceController::OnRefreshOne));
    _listening = true;
}

void FinishEntranceController::RemoveEvent() {
    if (!_listening) return;
    // Each pair of message and method must match one in AddEvent; a handler added there has to be
    // removed here too, since it points at this controller.
    Messager::Remove(MessageCmd::AddShowNextEntranceFlag,
                     Action<>(this, &FinishEntranceController::AddShowNextEntranceFlag));
    Messager::Remove(MessageCmd::RemoveShowNextEntranceFlag,
                     Action<>(this, &FinishEntranceController::RemoveShowNextEntranceFlag));
    Messager::Remove(MessageCmd::RefreshFinishEntrance, Action<>(this, &FinishEntranceController::OnRefreshAll));
    Messager::Remove(MessageCmd::RefreshOneFinishEntrance,
                     Action<FinishEntranceType>(this, &FinishEntranceController::OnRefreshOne));
    _listening = false;
}

}  // namespace game
