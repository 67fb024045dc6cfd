/*
 * Ties the home page's fields to five template nodes, from the logo down to the entrances' holder.
 */
#include "ui/bindings/HomeUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HomeUI);

void HomeUI::Create() {
    GameUI::Create();
    Bind("HomeUI/Content/GameLogo", GameLogoGo, GameLogoTrans, GameLogoImg, GameLogoAnim);
    Bind("HomeUI/Content/PlayBtnRoot", PlayBtnRootGo, PlayBtnRootTrans);
    Bind("HomeUI/Content/PlayBtnRoot/Play", PlayGo, PlayTrans, PlayUIButton);
    // The level text sits three deep, inside Play inside PlayBtnRoot, so renaming either parent
    // changes this path.
    Bind("HomeUI/Content/PlayBtnRoot/Play/PlayLevel", PlayLevelGo, PlayLevelTrans, PlayLevelText);
    Bind("HomeUI/Content/LeftActivityEntrance", LeftActivityEntranceGo, LeftActivityEntranceTrans);
}

}  // namespace game
