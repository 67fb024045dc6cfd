#pragma once
// Holder of the game's data managers. Each is a thin view over its section of the saved game.
// The first group exists from PreInit (before the config tables are loaded), the second from Init.
#include <functional>
#include <memory>

#include "core/data/AnalyzeDataMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/EnvDataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "core/data/GuideDataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "core/data/PuppyDataMgr.h"
#include "core/data/RateDataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/data/UserSurveyDataMgr.h"
#include "journey/JourneyDataMgr.h"
#include "meta/home/HomeViewMgr.h"
#include "play/main/MainPlayDataMgr.h"

namespace game {

class DataMgr {
public:
    // The holder of the run, for handlers that reach the data managers; set by PreInit, cleared when it goes.
    static inline DataMgr* Inst = nullptr;
    // Writes the saved game now; the owner of the store plugs it in. Unset, a save request does nothing.
    static inline std::function<void()> SaveGame;

    DataMgr() = default;
    ~DataMgr();
    DataMgr(const DataMgr&) = delete;
    DataMgr& operator=(const DataMgr&) = delete;

    std::unique_ptr<::game::EnvDataMgr> EnvDataMgr;
    std::unique_ptr<::game::SettingsDataMgr> SettingsDataMgr;
    std::unique_ptr<::game::CommonDataMgr> CommonDataMgr;
    std::unique_ptr<::game::MainPlayDataMgr> MainPlayDataMgr;
    std::unique_ptr<::game::JourneyDataMgr> JourneyDataMgr;
    std::unique_ptr<::game::PropsDataMgr> PropsDataMgr;
    std::unique_ptr<::game::GameDictionaryDataMgr> GameDictionaryDataMgr;
    std::unique_ptr<::game::AnalyzeDataMgr> AnalyzeDataMgr;
    std::unique_ptr<::game::GuideDataMgr> GuideDataMgr;
    std::unique_ptr<::game::UserSurveyDataMgr> UserSurveyDataMgr;
    std::unique_ptr<::game::RateDataMgr> RateDataMgr;
    std::unique_ptr<::game::PuppyDataMgr> PuppyDataMgr;
    std::unique_ptr<::game::ButterflyDataMgr> ButterflyDataMgr;
    std::unique_ptr<::game::HomeViewMgr> HomeViewMgr;

    // Needs the save root loaded (StoreRoot::Inst).
    void PreInit();
    // After the config tables are loaded.
    void Init();
    // Managers that were never created are skipped.
    void Release();
};

}  // namespace game
