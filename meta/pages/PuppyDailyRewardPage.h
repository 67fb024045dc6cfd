#pragma once
// The puppy reward just claimed on the home background: a title, the coin or hint icon with its amount and
// a claim button. The reward is already in the player's stock; closing the dialog (claim, backdrop or back
// key) flies the coins to the top bar's counter, or the hint to the home page's Play button.
#include <memory>
#include <optional>

#include "core/config/ConfPuppyDailyReward.h"
#include "engine/base/Math.h"
#include "ui/framework/PageArg.h"
#include "ui/shell/GamePage.h"

namespace game {

class PuppyDailyRewardUI;
class PuppyWindowAnimation;

class PuppyDailyRewardArg : public PageArg {
public:
    PuppyDailyRewardArg() = default;
    explicit PuppyDailyRewardArg(std::optional<ConfPuppyDailyReward> reward) : DailyReward(std::move(reward)) {}
    // A copy of the drawn row; none when the draw gave nothing.
    std::optional<ConfPuppyDailyReward> DailyReward;
};

class PuppyDailyRewardPage : public GamePage {
    ENGINE_COMPONENT(PuppyDailyRewardPage)
public:
    static constexpr const char* HintIconPath = "Local/Sprite/CommonIcon/icon_bulb.png";
    static constexpr const char* CoinIconPath = "Local/Sprite/Common/icon_coin.png";
    static constexpr float FlyScale = 0.5f;
    static constexpr float FlyTime = 0.8f;
    // Room the dialog keeps under it for the bottom bar when it moves down, from the page's bottom edge.
    static constexpr float BottomRoom = 280;

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayInAnimation(Callback callback) override;
    void PlayOutAnimation(Callback callback) override;
    void CloseUI() override;

    PuppyDailyRewardUI* UI() const { return _ui; }
    const std::shared_ptr<PuppyDailyRewardArg>& Arg() const { return _arg; }

private:
    // Flies `count` of a prop from `from` to the named transform, over the dialogs.
    static void ShowPropFly(bool coin, int count, int effectCount, engine::Node* from, const char* targetName);
    void ClearReward();
    void KeepPuppyBelowTheLogo();

    PuppyDailyRewardUI* _ui = nullptr;
    std::optional<engine::Vec2> _panelAt;  // the panel's place in the template
    std::shared_ptr<PuppyDailyRewardArg> _arg;
    PuppyWindowAnimation* _windowAnimation = nullptr;
    bool _closing = false;
};

}  // namespace game
