/*
 * Registers the main play page and, in Create, ties its fields to eighteen template nodes, all at
 * or below the Fit node. Create only looks things up; it places nothing and sets no text.
 */
#include "ui/bindings/MainPlayUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MainPlayUI);

void MainPlayUI::Create() {
    GameUI::Create();
    Bind("MainPlayUI/Content/Fit/Top", TopGo, TopTrans, TopCanvasGroup);
    // Title is a step in the path without a field of its own.
    Bind("MainPlayUI/Content/Fit/Top/Title/LeveTitle", LeveTitleGo, LeveTitleTrans, LeveTitleText);
    Bind("MainPlayUI/Content/Fit/Top/LevelInfo", LevelInfoGo, LevelInfoTrans, LevelInfoText);
    Bind("MainPlayUI/Content/Fit/GridParent", GridParentGo, GridParentTrans, GridParentCanvasGroup);
    // WordGroup and the two nodes after it are siblings under GridParent.
    Bind("MainPlayUI/Content/Fit/GridParent/WordGroup", WordGroupGo, WordGroupTrans);
    Bind("MainPlayUI/Content/Fit/GridParent/WordGroupNoPuppy", WordGroupNoPuppyGo, WordGroupNoPuppyTrans);
    Bind("MainPlayUI/Content/Fit/GridParent/WordGroupNormal", WordGroupNormalGo, WordGroupNormalTrans);
    Bind("MainPlayUI/Content/Fit/Play", PlayGo, PlayTrans);
    Bind("MainPlayUI/Content/Fit/Play/Up", UpGo, UpTrans);
    Bind("MainPlayUI/Content/Fit/Play/Down", DownGo, DownTrans);
    Bind("MainPlayUI/Content/Fit/Play/Down/PlayFit", PlayFitGo, PlayFitTrans);
    // The deepest path here, through Play, Down and PlayFit.
    Bind("MainPlayUI/Content/Fit/Play/Down/PlayFit/Panel", PanelGo, PanelTrans, PanelCanvasGroup);
    Bind("MainPlayUI/Content/Fit/Play/Bottom", BottomGo, BottomTrans, BottomCanvasGroup);
    // Fit is bound after many of its descendants, which works because every path is spelled out
    // from the root and none relies on an earlier bind.
    Bind("MainPlayUI/Content/Fit", FitGo, FitTrans);
    Bind("MainPlayUI/Content/Fit/Puppy", PuppyGo, PuppyTrans);
    Bind("MainPlayUI/Content/Fit/Puppy/ChatBarItem", ChatBarItemGo, ChatBarItemTrans);
    Bind("MainPlayUI/Content/Fit/FireworkStart", FireworkStartGo, FireworkStartTrans);
    Bind("MainPlayUI/Content/Fit/FireworkEnd", FireworkEndGo, FireworkEndTrans);
}

}  // namespace game
