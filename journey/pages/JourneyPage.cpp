#include "journey/pages/JourneyPage.h"

#include "journey/JourneyHandler.h"
#include "ui/bindings/JourneyUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

void JourneyPage::Init() {
    GamePage::Init();
    auto* ui = dynamic_cast<JourneyUI*>(BaseUI);
    if (!ui || !ui->PlayBtnUIButton) return;
    ButtonExtension::AddListener(ui->PlayBtnUIButton, [] {
        if (!JourneyHandler::IsAllLevelFinished()) JourneyHandler::TryStartGameMode();
    });
}

}  // namespace game
