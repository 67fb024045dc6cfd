#include "ui/shell/GamePage.h"

#include "core/GameMgr.h"
#include "core/sound/SoundMgr.h"

namespace game {

void GamePage::Prepare(std::shared_ptr<PageArg> arg) {
    BasePage::Prepare(std::move(arg));
    if (PlayDefaultSound && GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::PopIn);
}

void GamePage::CloseUI() {
    BasePage::CloseUI();
    if (PlayDefaultSound && GameMgr::Inst && GameMgr::Inst->SoundMgr) GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::PopOut);
}

}  // namespace game
