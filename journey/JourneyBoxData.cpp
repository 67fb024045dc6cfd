/*
 * Collects a chrysalis when its box is first found in live play.
 */
#include "journey/JourneyBoxData.h"

#include "journey/JourneyHandler.h"

namespace game {

void JourneyBoxData::DoBeforeFind(bool isRestore) {
    if (isRestore || IsFind || !IsChrysalis()) return;
    JourneyHandler::CollectChrysalis();
}

}  // namespace game
