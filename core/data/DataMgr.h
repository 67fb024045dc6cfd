#pragma once
// Holder of the game's data managers. Each is a thin view over its section of the saved game.
// The first group exists from PreInit (before the config tables are loaded), the second from Init.
#include <memory>

#include "core/GameContext.h"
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

    // The services of the run, handed over by the game manager; without (tools, tests), a context of its own
    // with every slot null.
    explicit DataMgr(GameContext& context) : _context(&context) {}
    DataMgr() : _ownContext(std::make_unique<GameContext>()), _context(_ownContext.get()) {}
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

    GameContext& Context() { return *_context; }

private:
    std::unique_ptr<GameContext> _ownContext;
    GameContext* _context;
};

}  // namespace game
