#pragma once
// Switches between the home screens (the home page, the journey map) and play. Play calls GameEnter when a
// level starts and GameExit when it goes back home; the home flow builds its tabs and bottom bar on it.
#include <memory>

#include "core/data/HomeType.h"

namespace game {

class PageArg;

class HomeViewMgr {
public:
    void Init() {}
    void Release() {}

    // Closes the home screen that shows, if any.
    void GameEnter();
    // Leaves play for a home screen, opened with `arg` (a HomeArg naming the page left).
    void GameExit(HomeType type, std::shared_ptr<PageArg> arg);
    void OpenHome(HomeType type, std::shared_ptr<PageArg> arg);
    HomeType CurrentHome() const { return _current; }

private:
    HomeType _current = HomeType::None;
};

}  // namespace game
