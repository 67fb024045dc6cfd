#pragma once
// App-wide state for pages and handlers: the current screen, the app-start count, the extra-word counter
// and its red dot, the loading-end flag, the device clock and the network reachability.
#include "core/data/GameScr.h"
#include "engine/base/DateTime.h"

namespace game {

class CommonHandler {
public:
    static bool IsNetworkAvailable();
    static engine::DateTime GetNowTime();
    static void DoCheckExtraCollectCount();
    static void UpdateExtraRed(bool show);
    // Stores the count (10 or more lights the red dot, below 0 stores 0) and lets the jar redraw.
    static void DoUpdateExtraCollectCount(int count);
    static void DoSetCurrentScr(GameScr gameScr);
    // Once per run; the first two starts are saved at once.
    static void DoUpdateTotalAppStart();
    static void DoUpdateLoadingEnd(bool isLoadingEnd);
};

}  // namespace game
