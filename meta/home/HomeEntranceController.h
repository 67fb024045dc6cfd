#pragma once
// The activity entrances of a home area (today one: the butterflies, on the left). Every walk goes over the
// right list first, then the left.
#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/Sequence.h"
#include "meta/home/BaseHomeEntrance.h"
#include "meta/home/HomeEntranceType.h"

namespace engine {
class Node;
}

namespace game {

// One entrance slot: an empty holder under the page's entrance parent and, once allowed, the entrance in it.
class HomeEntranceInfo {
public:
    HomeEntranceInfo(HomeEntranceType type, engine::Node* parent, HomeEntrancePos pos);

    HomeEntranceType Type = HomeEntranceType::None;

    bool Check() const;
    BaseHomeEntrance* Load();
    bool CheckAndLoad();
    void PlayInAnim(bool isAni);
    void PlayOutAnim();
    void UpdateIsShow(bool show);
    void RefreshState();

    bool IsShow() const { return _isShow; }
    BaseHomeEntrance* Entrance() const { return _homeEntrance.GetLive(); }

private:
    engine::Handle<BaseHomeEntrance> _homeEntrance;
    engine::Handle<engine::Node> _parent;
    HomeEntrancePos _pos;
    bool _isShow = false;
};

class HomeEntranceController {
public:
    void InitHomeEntranceInfos(engine::Node* leftParent);
    void Prepare() { CheckAndLoadActivityEntrance(); }
    void PlayInAnimation(const engine::SequencePtr& sequence);
    void PlayOutAnimation(const engine::SequencePtr& sequence);
    void AddEvent();
    void RemoveEvent();
    void OnReveal() { RefreshHomeEntrance(); }
    void CheckAndLoadActivityEntrance();
    void HomeEntranceEnterAnim();
    void HomeEntranceExit();
    void RefreshHomeEntrance();

    HomeEntranceInfo* GetHomeEntranceInfo(HomeEntranceType type);

private:
    template <class F>
    void Each(F f) {
        for (auto& info : _rightHomeEntranceInfos) f(*info);
        for (auto& info : _leftHomeEntranceInfos) f(*info);
    }

    std::vector<std::unique_ptr<HomeEntranceInfo>> _rightHomeEntranceInfos;
    std::vector<std::unique_ptr<HomeEntranceInfo>> _leftHomeEntranceInfos;
    bool _subscribed = false;
};

}  // namespace game
