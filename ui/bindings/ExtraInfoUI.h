/*
 * Holds the extra-words page's pointers into its template, which start null and are filled by
 * Create. The class has no page logic: the code that shows the page reads these public fields and
 * sets texts, progress and button looks through them.
 */
#pragma once
// The binding of the extra-words page's template: close button, title and subtitle, the list of chips,
// the progress towards 10 words, the coin reward and the claim button with its two looks.
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

// A field is named after its template node plus a suffix for what it points to: Go for the node,
// Trans for its rectangle, and others such as Text, Img or UIButton for a further component.
// ScrollScroll is thus the ScrollRect of the node Scroll.
class ExtraInfoUI : public GameUI {
    ENGINE_COMPONENT(ExtraInfoUI)
public:
    engine::Node* PanelGo = nullptr;
    engine::RectTransform* PanelTrans = nullptr;
    engine::Node* CloseBtnGo = nullptr;
    engine::RectTransform* CloseBtnTrans = nullptr;
    ::game::UIButton* CloseBtnUIButton = nullptr;
    engine::Node* TitleGo = nullptr;
    engine::RectTransform* TitleTrans = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Node* SubTitleGo = nullptr;
    engine::RectTransform* SubTitleTrans = nullptr;
    engine::Text* SubTitleText = nullptr;
    engine::Node* ScrollGo = nullptr;
    engine::RectTransform* ScrollTrans = nullptr;
    engine::ScrollRect* ScrollScroll = nullptr;
    // Holder inside the scroll area's viewport, a separate node from Scroll itself.
    engine::Node* ScrollContentGo = nullptr;
    engine::RectTransform* ScrollContentTrans = nullptr;
    engine::Node* ProgressGo = nullptr;
    engine::RectTransform* ProgressTrans = nullptr;
    engine::Slider* ProgressSlider = nullptr;
    engine::Node* ProgressCountGo = nullptr;
    engine::RectTransform* ProgressCountTrans = nullptr;
    engine::Text* ProgressCountText = nullptr;
    engine::Node* CoinGo = nullptr;
    engine::RectTransform* CoinTrans = nullptr;
    engine::Image* CoinImg = nullptr;
    engine::Node* CountGo = nullptr;
    engine::RectTransform* CountTrans = nullptr;
    engine::Text* CountText = nullptr;
    engine::Node* ClaimBtnGo = nullptr;
    engine::RectTransform* ClaimBtnTrans = nullptr;
    ::game::UIButton* ClaimBtnUIButton = nullptr;
    // Two separate nodes for the button's looks; nothing here picks which one shows.
    engine::Node* ClaimEnableGo = nullptr;
    engine::RectTransform* ClaimEnableTrans = nullptr;
    engine::Node* ClaimDisableGo = nullptr;
    engine::RectTransform* ClaimDisableTrans = nullptr;
    engine::Node* ClaimGo = nullptr;
    engine::RectTransform* ClaimTrans = nullptr;
    engine::Text* ClaimText = nullptr;

    void Create() override;
};

}  // namespace game
