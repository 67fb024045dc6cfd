#pragma once
// A debug button of the main play page: shown or hidden on demand; its click does nothing yet, and nothing in
// the game shows it (debug builds carry it on the page, hidden).
#include "engine/object/Component.h"

namespace game {

class UIButton;

class DebugFinishButton : public engine::Component {
    ENGINE_COMPONENT(DebugFinishButton)
public:
    UIButton* debug = nullptr;

    void ChangeState(bool show);
};

}  // namespace game
