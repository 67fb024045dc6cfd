#include "meta/PlayHandler.h"

#include "core/data/DataMgr.h"
#include "play/main/MainPlayHandler.h"

namespace game {

bool PlayHandler::IsMainPlay() {
    return DataMgr::Inst && DataMgr::Inst->CommonDataMgr &&
           DataMgr::Inst->CommonDataMgr->CurrentGameScr == GameScr::Play;
}

void PlayHandler::CheckGameEnd() {
    if (IsMainPlay()) {
        MainPlayHandler::CheckGameEnd();
        return;
    }
    // The journey flow's own check comes with the journey handler; until then no journey level can end here.
}

}  // namespace game
