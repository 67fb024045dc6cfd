#pragma once
// The one place that opens and closes the two home areas (the home page and the journey map) and the
// bottom bar: play starting closes them, play ending reopens the right one, a tab swaps them. It keeps
// which area is open, in memory only.
//
//   HomeViewMgr->GameEnter();                                              // a level starts
//   HomeViewMgr->GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlay));
#include <memory>

#include "meta/home/HomeType.h"
#include "ui/framework/PageArg.h"
#include "ui/framework/UIType.h"

namespace game {

class BasePage;
class UIMgr;

class HomeViewMgr {
public:
    virtual ~HomeViewMgr() = default;
    void Init() {}
    void Release() {}

    // Switches to an area; the area already open only has the current screen set again.
    void OpenHome(HomeType homeType, std::shared_ptr<PageArg> args = nullptr);
    // Play is starting: the open area and the bottom bar close.
    virtual void GameEnter();
    // Play has ended: the bottom bar when the journey is open, then the area.
    virtual void GameExit(HomeType homeType, std::shared_ptr<PageArg> pageArg = nullptr);

    // The bottom bar opens only while the journey week is open; an open bar is not closed here.
    void TryOpenHomeNavigation();
    void TryCloseHomeNavigation();
    // Marks the tab of the area, when the bar has been made (looking it up never makes it).
    void TrySetHomeNavigationType(HomeType homeType);

    void CloseHome(HomeType homeType);
    BasePage* OpenHomeView(HomeType homeType, std::shared_ptr<PageArg> args);
    // Opens the page and answers it as T (null when it is of another class or cannot be made).
    template <class T>
    T* OpenAndGetPage(const UIType& type, std::shared_ptr<PageArg> args) {
        return dynamic_cast<T*>(OpenAndGetBasePage(type, std::move(args)));
    }

    HomeType CurrentType() const { return _currentType; }

private:
    BasePage* OpenAndGetBasePage(const UIType& type, std::shared_ptr<PageArg> args);
    // The page manager, or null (its absence logged once).
    UIMgr* UI();

    HomeType _currentType = HomeType::None;
    bool _loggedNoUI = false;
};

}  // namespace game
