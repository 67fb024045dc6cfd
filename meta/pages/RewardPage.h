#pragma once
// The claim dialog after a rewarded video: the coins are credited when it opens, and a claim (or the back
// key, or any close) flies them to the top bar's counter before the dialog goes. The top bar's counter is
// raised above the dialog meanwhile and its buttons are held.
#include <functional>
#include <memory>

#include "meta/pages/LoadingVideoArg.h"
#include "ui/shell/GamePage.h"

namespace game {

class RewardUI;

class RewardPage : public GamePage {
    ENGINE_COMPONENT(RewardPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void Clear() override;
    void CloseUI() override;
    bool OnBack() override;

    void OnClickClaimBtn();

    int Count() const { return _count; }
    bool ResponseOperate() const { return _responseOperate; }

private:
    // The page's own close, once the coins have flown.
    void CloseNow();

    RewardUI* _ui = nullptr;
    int _count = 0;
    RewardPageType _rewardPageType = RewardPageType::None;
    std::shared_ptr<LoadingVideoArg> _arg;
    std::function<void()> _closeAll;
    bool _responseOperate = true;
};

}  // namespace game
