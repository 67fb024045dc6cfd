#pragma once
// The activity entrances of a level-finish screen: their slots in a left and a right list, their steps in the
// host page's show sequence, and the hold an entrance puts on that sequence while a page of its own is up.
#include <memory>
#include <vector>

#include "engine/object/Node.h"
#include "engine/tween/Sequence.h"
#include "play/main/FinishEntranceInfo.h"

namespace game {

class FinishEntranceController {
public:
    static constexpr float EnterActivityAnimTime = 0.5f;

    void InitFinishEntranceInfos(engine::Node* leftParent);
    void Prepare() { CheckAndLoadEntrance(); }
    void PlayInAnimation(const engine::SequencePtr& sequence);
    void CloseUI() { HideEntrance(); }
    void OnReveal() { RemoveShowNextEntranceFlag(); }
    bool OnUpdate() const { return _showNextEntranceFlag > 0; }
    void SetInputActive(bool isActive);
    FinishEntranceInfo* GetFinishEntranceInfo(::game::FinishEntranceType type) const;
    void AddEvent();
    void RemoveEvent();

    void CheckAndLoadEntrance();
    void EnterAnim();
    void HideEntrance();
    void ShowActivityEntrance(const engine::SequencePtr& sequence);
    void RefreshFinishEntrance();
    void RefreshFinishEntrance(FinishEntranceType type);
    void AddShowNextEntranceFlag() { ++_showNextEntranceFlag; }
    void RemoveShowNextEntranceFlag();
    bool CheckShowNextNextFinishEntrance() const { return _showNextEntranceFlag <= 0; }
    int HoldCount() const { return _showNextEntranceFlag; }

private:
    void OnRefreshAll() { RefreshFinishEntrance(); }
    void OnRefreshOne(FinishEntranceType type) { RefreshFinishEntrance(type); }

    std::vector<std::unique_ptr<FinishEntranceInfo>> _finishLeftEntranceInfos;
    std::vector<std::unique_ptr<FinishEntranceInfo>> _finishRightEntranceInfos;
    int _showNextEntranceFlag = 0;
    std::weak_ptr<engine::Sequence> _enterSequence;
    bool _listening = false;
};

}  // namespace game
