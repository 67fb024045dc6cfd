#pragma once
// The binding of the video loading dialog: its text and the spinning wait icon.
#include "engine/object/Node.h"
#include "ui/framework/LangText.h"
#include "ui/shell/GameUI.h"

namespace game {

class LoadingVideoUI : public GameUI {
    ENGINE_COMPONENT(LoadingVideoUI)
public:
    engine::Node* ContextGo = nullptr;
    ::game::LangText* ContextText = nullptr;
    engine::Node* SpinnerGo = nullptr;

    void Create() override;
};

}  // namespace game
