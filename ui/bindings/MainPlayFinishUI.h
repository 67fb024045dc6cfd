/*
 * Holds the level-complete page's pointers into its template for the code that plays the page's
 * show. Create fills them once the template exists; until then each is null. The fields follow the
 * order of the Bind calls, parents before their children, so the list can be read as an outline of
 * the template.
 */
#pragma once
// The binding of the level-complete page's template: the glow and the puppy with its speech bubble, the
// cleared level's title, the chapter's progress bar with the gift and its coins, the next-level button and
// the slot of the activity entrance.
#include "engine/anim/ClipAnimation.h"
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

// Adding a node takes two matching edits: fields here with null defaults, and a Bind call in
// Create with the node's path. A field left out of Create stays null.
class MainPlayFinishUI : public GameUI {
    ENGINE_COMPONENT(MainPlayFinishUI)
public:
    engine::Node* GlowGo = nullptr;
    engine::RectTransform* GlowTrans = nullptr;
    engine::Node* PuppyGo = nullptr;
    engine::RectTransform* PuppyTrans = nullptr;
    // The puppy has a canvas of its own, apart from the images nested under it.
    engine::Canvas* PuppyCanvas = nullptr;
    engine::Node* Puppy3Go = nullptr;
    engine::RectTransform* Puppy3Trans = nullptr;
    engine::Image* Puppy3Img = nullptr;
    engine::Node* PuppyBgBoneGo = nullptr;
    engine::RectTransform* PuppyBgBoneTrans = nullptr;
    engine::Image* PuppyBgBoneImg = nullptr;
    engine::Node* ChatBarItemGo = nullptr;
    engine::RectTransform* ChatBarItemTrans = nullptr;
    engine::CanvasGroup* ChatBarItemCanvasGroup = nullptr;
    engine::Node* ChatBarTextGo = nullptr;
    engine::RectTransform* ChatBarTextTrans = nullptr;
    engine::Text* ChatBarTextText = nullptr;
    engine::Node* LevelFinishGo = nullptr;
    engine::RectTransform* LevelFinishTrans = nullptr;
    // A canvas group for the title and the progress bar together; the bar has a further one of its
    // own below.
    engine::CanvasGroup* LevelFinishCanvasGroup = nullptr;
    engine::Node* LevelCompletedGo = nullptr;
    engine::RectTransform* LevelCompletedTrans = nullptr;
    engine::Text* LevelCompletedText = nullptr;
    engine::Node* ProgressBarGo = nullptr;
    engine::RectTransform* ProgressBarTrans = nullptr;
    engine::Slider* ProgressBarSlider = nullptr;
    engine::CanvasGroup* ProgressBarCanvasGroup = nullptr;
    engine::Node* ProgressGo = nullptr;
    engine::RectTransform* ProgressTrans = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::Node* GiftWrapperGo = nullptr;
    engine::RectTransform* GiftWrapperTrans = nullptr;
    engine::ClipAnimation* GiftWrapperAnim = nullptr;
    engine::Canvas* GiftWrapperCanvas = nullptr;
    // The gift is the one node on this page bound with a raycaster, next to its own canvas.
    engine::GraphicRaycaster* GiftWrapperGraphicRaycaster = nullptr;
    engine::Node* CoinGo = nullptr;
    engine::RectTransform* CoinTrans = nullptr;
    // Groups the coin's two children, the flying coin and the count.
    engine::CanvasGroup* CoinCanvasGroup = nullptr;
    engine::Node* CoinFlyGo = nullptr;
    engine::RectTransform* CoinFlyTrans = nullptr;
    engine::Node* CoinCountGo = nullptr;
    engine::RectTransform* CoinCountTrans = nullptr;
    engine::Text* CoinCountText = nullptr;
    engine::Node* ButtonsGo = nullptr;
    engine::RectTransform* ButtonsTrans = nullptr;
    // Separate from LevelFinish's group, so the buttons can be treated apart from the title and
    // the bar.
    engine::CanvasGroup* ButtonsCanvasGroup = nullptr;
    engine::Node* LevelNewGameGo = nullptr;
    engine::RectTransform* LevelNewGameTrans = nullptr;
    ::game::UIButton* LevelNewGameUIButton = nullptr;
    engine::Node* NextLevelInfoGo = nullptr;
    engine::RectTransform* NextLevelInfoTrans = nullptr;
    engine::Text* NextLevelInfoText = nullptr;
    engine::Node* LeftActivityEntranceGo = nullptr;
    engine::RectTransform* LeftActivityEntranceTrans = nullptr;

    // Runs the base class's Create first, then the binds.
    void Create() override;
};

}  // namespace game
