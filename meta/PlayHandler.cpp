#include "meta/PlayHandler.h"

#include "core/data/DataMgr.h"
#include "journey/JourneyHandler.h"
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
    // Anywhere else the journey's check runs; it does nothing unless a journey level is running.
    JourneyHandler::CheckGameEnd();
}

}  // namespace game
