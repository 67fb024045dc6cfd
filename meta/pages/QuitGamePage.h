#pragma once
// The dialog that asks whether to leave the game, opened by the back key at home and on the journey map.
// Yes sends the app to the background (it is not ended: coming back shows the game where it was, the
// dialog gone); No and close only close it. A tap on its backdrop does nothing, and it hides at once.
#include "ui/shell/GamePage.h"

namespace game {

class QuitGameUI;

class QuitGamePage : public GamePage {
    ENGINE_COMPONENT(QuitGamePage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void PlayOutAnimation(Callback callback) override { callback(); }

    void OnClickYes();

private:
    QuitGameUI* _ui = nullptr;
};

}  // namespace game
