/*
 * Holds the main play page's pointers into its template, null until Create has run. Many nodes are
 * bound with only a node and a rectangle, since they serve as places to lay things out against;
 * the ones with a canvas group or a text are Top, its two labels, GridParent, Panel and Bottom.
 */
#pragma once
// The binding of the main play page's template: the title, the answer area and its two places, the board's
// layout rectangles, the panel, the side bar, the puppy and the firework's flight.
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"

namespace game {

// The class owns no page state and frees none of the objects its pointers lead to.
class MainPlayUI : public GameUI {
    ENGINE_COMPONENT(MainPlayUI)
public:
    engine::Node* TopGo = nullptr;
    engine::RectTransform* TopTrans = nullptr;
    engine::CanvasGroup* TopCanvasGroup = nullptr;
    engine::Node* LeveTitleGo = nullptr;
    engine::RectTransform* LeveTitleTrans = nullptr;
    engine::Text* LeveTitleText = nullptr;
    engine::Node* LevelInfoGo = nullptr;
    engine::RectTransform* LevelInfoTrans = nullptr;
    engine::Text* LevelInfoText = nullptr;
    engine::Node* GridParentGo = nullptr;
    engine::RectTransform* GridParentTrans = nullptr;
    engine::CanvasGroup* GridParentCanvasGroup = nullptr;
    // The holder for the answers, then the two rectangles beside it that give its places with and
    // without the puppy's layout.
    engine::Node* WordGroupGo = nullptr;
    engine::RectTransform* WordGroupTrans = nullptr;
    engine::Node* WordGroupNoPuppyGo = nullptr;
    engine::RectTransform* WordGroupNoPuppyTrans = nullptr;
    engine::Node* WordGroupNormalGo = nullptr;
    engine::RectTransform* WordGroupNormalTrans = nullptr;
    engine::Node* PlayGo = nullptr;
    engine::RectTransform* PlayTrans = nullptr;
    // Up, Down and Bottom are the parts of Play; PlayFit lies in Down, and Panel in PlayFit.
    engine::Node* UpGo = nullptr;
    engine::RectTransform* UpTrans = nullptr;
    engine::Node* DownGo = nullptr;
    engine::RectTransform* DownTrans = nullptr;
    engine::Node* PlayFitGo = nullptr;
    engine::RectTransform* PlayFitTrans = nullptr;
    engine::Node* PanelGo = nullptr;
    engine::RectTransform* PanelTrans = nullptr;
    engine::CanvasGroup* PanelCanvasGroup = nullptr;
    engine::Node* BottomGo = nullptr;
    engine::RectTransform* BottomTrans = nullptr;
    engine::CanvasGroup* BottomCanvasGroup = nullptr;
    engine::Node* FitGo = nullptr;
    engine::RectTransform* FitTrans = nullptr;
    engine::Node* PuppyGo = nullptr;
    engine::RectTransform* PuppyTrans = nullptr;
    engine::Node* ChatBarItemGo = nullptr;
    engine::RectTransform* ChatBarItemTrans = nullptr;
    engine::Node* FireworkStartGo = nullptr;
    engine::RectTransform* FireworkStartTrans = nullptr;
    engine::Node* FireworkEndGo = nullptr;
    engine::RectTransform* FireworkEndTrans = nullptr;

    void Create() override;
};

}  // namespace game
