#pragma once
// The game's side of the A/B tests: starts the package, waits for the groups, turns the four
// experiments into feature flags, and marks the player as exposed when a feature is reached.
#include <cstdint>
#include <string>

#include "engine/loop/Routine.h"
#include "platform/abtest/ABTestManager.h"

namespace game {

class AbTestMgr {
public:
    static inline AbTestMgr* Inst = nullptr;
    static constexpr const char* DebugPanelKey = "HasShowDebugPanelKey";
    static constexpr const char* DebugForceShowKey = "ForceShowDebugPanelKey";

    // Group 2 switches a feature on; every other value leaves it off.
    int64_t search_Level = 0;
    int64_t level_bonus = 0;
    int64_t event_butterfly = 0;
    int64_t event_journey = 0;
    bool IsLevelTest = false;
    bool IsBonus = false;
    bool IsButterfly = false;
    bool IsJourney = false;
    std::string StainedTag;
    std::string AllTag;

    static AbTestMgr* Create(bool isDebug);
    static void Destroy();
    void Init(bool isDebug);
    // Start-up waits on this: it ends once the package has its groups and they are applied.
    engine::Routine InitSuccess();

    void StainExperiment(const std::string& experiment);
    void StainDefaultExperiment() { StainExperiment("search_Level"); }
    void StainBonus(int level);
    void StainButterfly(int level);
    // Marks the journey experiment once the journey mode is unlocked.
    void StainJourney();

    static std::string GetPlayerId();
    // Applies an experiment map (exposed for tests).
    void SetData(const ABTestExperiments& experiments);
    void SetLogicData();
    void SetEditorData();
    void Release() {}
    // The debug panel is not part of the game: waits one frame and ends.
    engine::Routine ShowDebugTool();
    void SetForceShowState(bool /*isForce*/) {}

private:
    static inline std::string _playerId;
};

}  // namespace game
