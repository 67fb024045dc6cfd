#pragma once
// The one-time explanation of the first 1→2 and the first 2→3 upgrade: the butterfly, what a better
// rating brings, and the button that goes on with the upgrade. Closing it any other way buys nothing.
#include "ui/shell/GamePage.h"

namespace game {

class ButterflyIcon;
class ButterflyUpgradeRatingUI;

class ButterflyUpgradeRatingPage : public GamePage {
    ENGINE_COMPONENT(ButterflyUpgradeRatingPage)
public:
    static constexpr const char* Banner2 = "Local/Sprite/ButterflyUpgradeRating/bg_upgrade_1.png";
    static constexpr const char* Banner3 = "Local/Sprite/ButterflyUpgradeRating/bg_upgrade_2.png";
    static constexpr const char* Upgrade2AniName = "ButterflyUpgrade2";
    static constexpr const char* Upgrade3AniName = "ButterflyUpgrade3";

    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;

    void OnClickUpgrade();
    int ButterflyIndex() const { return _butterflyIndex; }
    ButterflyUpgradeRatingUI* UI() const { return _ui; }

private:
    ButterflyUpgradeRatingUI* _ui = nullptr;
    ButterflyIcon* _icon = nullptr;
    int _butterflyIndex = -1;
    bool _upgraded = false;
};

}  // namespace game
