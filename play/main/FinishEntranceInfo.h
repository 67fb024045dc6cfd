#pragma once
// One slot of the level-finish screens' activity entrances: a hidden holder under the host's parent and the
// entrance view, loaded the first time it may show and kept.
#include "engine/object/Node.h"
#include "play/main/BaseFinishEntrance.h"
#include "play/main/FinishEntranceType.h"

namespace game {

class FinishEntranceInfo {
public:
    FinishEntranceInfo(::game::FinishEntranceType type, engine::Node* parent);

    ::game::FinishEntranceType FinishEntranceType = ::game::FinishEntranceType::None;

    // Whether the entrance may show after a level.
    bool Check() const;
    BaseFinishEntrance* Load();
    // Hidden either way; true (loaded) when the entrance may show.
    bool CheckAndLoad();
    void Hide();
    void UpdateIsShow(bool show);
    void PlayInAnim();
    void PlayCustomAnim();
    bool CheckShowPage();
    // The host waits this long for the entrance: its own time and half a second, or nothing.
    float GetEnterAnimTime();
    void RefreshState();

    BaseFinishEntrance* Entrance() const { return _finishEntrance.GetLive(); }
    bool IsShow() const { return _isShow; }

private:
    bool Allowed() const;

    engine::Handle<BaseFinishEntrance> _finishEntrance;
    engine::Handle<engine::Node> _parent;
    bool _isShow = false;
};

}  // namespace game
