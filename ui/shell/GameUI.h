#pragma once
// The base of the game's page bindings: besides the framework's references, the content's canvas group
// and clip player (the page clips "PageShow", "PageHide", "GuidePageShow", "GuidePageHide") and the
// optional "BlurBg" child's canvas group. The bindings of page templates derive from it.
#include "ui/framework/BaseUI.h"

namespace engine {
class CanvasGroup;
class ClipAnimation;
}  // namespace engine

namespace game {

class GameUI : public BaseUI {
    ENGINE_COMPONENT(GameUI)
public:
    engine::CanvasGroup* ContentCanvasGroup = nullptr;
    engine::ClipAnimation* Anim = nullptr;
    engine::CanvasGroup* BlurBgCanvasGroup = nullptr;

    void Create() override;
};

}  // namespace game
