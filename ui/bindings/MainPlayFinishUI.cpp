/*
 * Registers the level-complete page and, in Create, ties its fields to eighteen template nodes
 * under four main branches (puppy, finish title with progress, buttons, activity slot) and the
 * glow. Paths are plain strings, so a node renamed in the template must be renamed here by hand.
 */
#include "ui/bindings/MainPlayFinishUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainPlayFinishUI);

void MainPlayFinishUI::Create() {
    GameUI::Create();
    Bind("MainPlayFinishUI/Content/Glow", GlowGo, GlowTrans);
    Bind("MainPlayFinishUI/Content/Puppy", PuppyGo, PuppyTrans, PuppyCanvas);
    Bind("MainPlayFinishUI/Content/Puppy/Puppy3", Puppy3Go, Puppy3Trans, Puppy3Img);
    Bind("MainPlayFinishUI/Content/Puppy/PuppyBgBone", PuppyBgBoneGo, PuppyBgBoneTrans, PuppyBgBoneImg);
    // The bubble's canvas group is bound on its holder, while its words are bound on the child
    // ChatBarText.
    Bind("MainPlayFinishUI/Content/Puppy/ChatBarItem", ChatBarItemGo, ChatBarItemTrans, ChatBarItemCanvasGroup);
    Bind("MainPlayFinishUI/Content/Puppy/ChatBarItem/ChatBarText", ChatBarTextGo, ChatBarTextTrans, ChatBarTextText);
    Bind("MainPlayFinishUI/Content/LevelFinish", LevelFinishGo, LevelFinishTrans, LevelFinishCanvasGroup);
    Bind("MainPlayFinishUI/Content/LevelFinish/LevelCompleted", LevelCompletedGo, LevelCompletedTrans,
         LevelCompletedText);
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar", ProgressBarGo, ProgressBarTrans, ProgressBarSlider,
         ProgressBarCanvasGroup);
    // Here ProgressBar carries the slider and Progress is only the text on it.
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar/Progress", ProgressGo, ProgressTrans, ProgressText);
    // Five targets follow the path: the node first, then four components, matched to the fields'
    // declared types.
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar/GiftWrapper", GiftWrapperGo, GiftWrapperTrans,
         GiftWrapperAnim, GiftWrapperCanvas, GiftWrapperGraphicRaycaster);
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar/GiftWrapper/Coin", CoinGo, CoinTrans, CoinCanvasGroup);
    // The flying coin and the count are both children of Coin, which is itself inside the gift.
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar/GiftWrapper/Coin/CoinFly", CoinFlyGo, CoinFlyTrans);
    Bind("MainPlayFinishUI/Content/LevelFinish/ProgressBar/GiftWrapper/Coin/CoinCount", CoinCountGo, CoinCountTrans,
         CoinCountText);
    Bind("MainPlayFinishUI/Content/Buttons", ButtonsGo, ButtonsTrans, ButtonsCanvasGroup);
    Bind("MainPlayFinishUI/Content/Buttons/LevelNewGame", LevelNewGameGo, LevelNewGameTrans, LevelNewGameUIButton);
    Bind("MainPlayFinishUI/Content/Buttons/LevelNewGame/NextLevelInfo", NextLevelInfoGo, NextLevelInfoTrans,
         NextLevelInfoText);
    Bind("MainPlayFinishUI/Content/LeftActivityEntrance", LeftActivityEntranceGo, LeftActivityEntranceTrans);
}

}  // namespace game
