/*
 * Creates the data managers in two stages and releases them together. PreInit needs the loaded
 * save and builds what must exist early, such as the environment, settings and guides; Init adds
 * the play modes and the activities that depend on them. Release tells the managers to let go but
 * does not destroy them.
 */
#include "core/data/DataMgr.h"

#include "core/D.h"
#include "core/LocaleMgr.h"
#include "core/store/StoreRoot.h"

namespace game {

DataMgr::~DataMgr() {
    // Inst is cleared only if it still points here, so destroying an older object leaves a newer
    // one in place.
    if (Inst == this) Inst = nullptr;
}

void DataMgr::PreInit() {
    if (!StoreRoot::Inst) {
        D::Error("[DataMgr] PreInit before the save is loaded");
        return;
    }
    Inst = this;
    EnvDataMgr = std::make_unique<::game::EnvDataMgr>();
    EnvDataMgr->Init();
    SettingsDataMgr = std::make_unique<::game::SettingsDataMgr>();
    // The localisation reads and keeps its language through the saved settings. The settings manager has
    // no state of its own, so the hooks need not hold on to this one.
    LocaleMgr::SetSavedLanguage({
        [] { return StoreRoot::Inst ? ::game::SettingsDataMgr().CurLanguageCode() : std::string(); },
        [](const std::string& code) {
            // The save is checked at every call, because the hooks stay registered with LocaleMgr
            // and may run when no save exists.
            if (StoreRoot::Inst) ::game::SettingsDataMgr().UpdateCurLanguageCode(code);
        },
    });
    CommonDataMgr = std::make_unique<::game::CommonDataMgr>();
    CommonDataMgr->PreInit();
    PropsDataMgr = std::make_unique<::game::PropsDataMgr>();
    GuideDataMgr = std::make_unique<::game::GuideDataMgr>();
    GuideDataMgr->Init();
    PuppyDataMgr = std::make_unique<::game::PuppyDataMgr>();
    HomeViewMgr = std::make_unique<::game::HomeViewMgr>();
    HomeViewMgr->Init();
}

void DataMgr::Init() {
    // CommonDataMgr serves as the sign that PreInit got past its save check.
    if (!CommonDataMgr) {
        D::Error("[DataMgr] Init before PreInit");
        return;
    }
    CommonDataMgr->Init();
    MainPlayDataMgr = std::make_unique<::game::MainPlayDataMgr>();
    MainPlayDataMgr->Init();
    JourneyDataMgr = std::make_unique<::game::JourneyDataMgr>();
    JourneyDataMgr->Init();
    // This manager was created in PreInit but is initialised only now, after both play modes.
    PuppyDataMgr->Init();
    GameDictionaryDataMgr = std::make_unique<::game::GameDictionaryDataMgr>();
    GameDictionaryDataMgr->Init();
    AnalyzeDataMgr = std::make_unique<::game::AnalyzeDataMgr>();
    UserSurveyDataMgr = std::make_unique<::game::UserSurveyDataMgr>();
    UserSurveyDataMgr->Init();
    RateDataMgr = std::make_unique<::game::RateDataMgr>();
    ButterflyDataMgr = std::make_unique<::game::ButterflyDataMgr>();
    // The starting level comes from the main play data, so MainPlayDataMgr must be initialised
    // before this line.
    ButterflyDataMgr->Init(MainPlayDataMgr->StageData.LevelIndex());
}

void DataMgr::Release() {
    // Each pointer is tested, so Release also works after PreInit alone.
    if (HomeViewMgr) HomeViewMgr->Release();
    if (ButterflyDataMgr) ButterflyDataMgr->Release();
    if (PuppyDataMgr) PuppyDataMgr->Release();
    if (UserSurveyDataMgr) UserSurveyDataMgr->Release();
    if (GameDictionaryDataMgr) GameDictionaryDataMgr->Release();
    if (JourneyDataMgr) JourneyDataMgr->Release();
    if (MainPlayDataMgr) MainPlayDataMgr->Release();
    if (GuideDataMgr) GuideDataMgr->Release();
    if (CommonDataMgr) CommonDataMgr->Release();
    if (EnvDataMgr) EnvDataMgr->ReleaseCrossDay();
}

}  // namespace game
