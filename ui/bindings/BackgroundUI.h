#pragma once
// The binding of the background page's template: the picture's holder, the puppy's layer and the puppy,
// the opening's leaf and logo animations, and the blurred cover behind play screens.
#include "engine/anim/ClipAnimation.h"
#include "engine/object/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/GameUI.h"

namespace game {

class BackgroundUI : public GameUI {
    ENGINE_COMPONENT(BackgroundUI)
public:
    engine::Node* Layer1Go = nullptr;
    engine::RectTransform* Layer1Trans = nullptr;
    engine::Node* LeafGo = nullptr;
    engine::RectTransform* LeafTrans = nullptr;
    engine::ClipAnimation* LeafAnim = nullptr;
    engine::Node* Layer2Go = nullptr;
    engine::RectTransform* Layer2Trans = nullptr;
    engine::Node* PuppyGo = nullptr;
    engine::RectTransform* PuppyTrans = nullptr;
    engine::CanvasGroup* PuppyCanvasGroup = nullptr;
    engine::Node* LogoGo = nullptr;
    engine::RectTransform* LogoTrans = nullptr;
    engine::ClipAnimation* LogoAnim = nullptr;
    engine::Node* BlurMaskGo = nullptr;
    engine::RectTransform* BlurMaskTrans = nullptr;
    engine::Image* BlurMaskImg = nullptr;
    engine::CanvasGroup* BlurMaskCanvasGroup = nullptr;

    void Create() override;
};

}  // namespace game
