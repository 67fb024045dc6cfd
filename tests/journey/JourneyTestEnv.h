#pragma once
// The main-level environment (a loaded save, the chapter table, a small ladder, recorded analytics) plus a
// full set of journey level files written with the game's own writer and served from memory, on the test's
// device clock. Every Crumbs record is the same 4 x 5 board, every Initials record another one:
//
//   Crumbs                 Initials
//   C A T S X              B A T S X
//   A R T Y Z              B E E Q Z
//   T E A Q V              B U S Y W
//   D O G U W              B O X K J
//
// Crumbs answers CAT ART TEA DOG (DOG starts shown), extras CATS ARTY AT; CAT also lies down the first column,
// which is where the answer search finds it first.
// Initials answers BAT BEE BUS BOX, three to find, target "B", extras BATS BUSY.
// Record ids name their file and place ("C6-3" is record 3 of the introductory Crumbs file).
#include <string>
#include <vector>

#include "core/config/ConfColor.h"
#include "engine/base/Utf16.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "journey/JourneyPlayConfigByte.h"
#include "play/main/MainPlayTestEnv.h"

namespace game::testing {

inline SingleCrumbsPlayConfig CrumbsRecord(int file, int record) {
    SingleCrumbsPlayConfig c;
    c.index = record;
    c.id = "C" + std::to_string(file) + "-" + std::to_string(record);
    c.row = 4;
    c.col = 5;
    c.letters = "CATSXARTYZTEAQVDOGUW";
    c.title = "Kitchen";
    c.answers = {"CAT", "ART", "TEA", "DOG"};
    c.extras = {"CATS", "ARTY", "AT"};
    c.crumbs = {"DOG"};
    return c;
}

inline SingleInitialsPlayConfig InitialsRecord(int file, int record) {
    SingleInitialsPlayConfig c;
    c.index = record;
    c.id = "I" + std::to_string(file) + "-" + std::to_string(record);
    c.row = 4;
    c.col = 5;
    c.letters = "BATSXBEEQZBUSYWBOXKJ";
    c.title = "Bees";
    c.condition = 1;
    c.count = 3;
    c.target = "B";
    c.answers = {"BAT", "BEE", "BUS", "BOX"};
    c.extras = {"BATS", "BUSY"};
    return c;
}

inline std::string CrumbsPath(int f) {
    return std::string(JourneyDataMgr::CrumbRootPath) + "/" + JourneyPlayConfigCrumbsByte::FileName(f);
}
inline std::string InitialsPath(int f) {
    return std::string(JourneyDataMgr::InitialsRootPath) + "/" + JourneyPlayConfigInitialsByte::FileName(f);
}
// A whole file of `count` records, scrambled, as the writer stores it.
inline std::vector<uint8_t> CrumbsFile(int f, int count = 25) {
    WholeCrumbsPlayConfig whole;
    for (int i = 0; i < count; ++i) whole.levels.push_back(CrumbsRecord(f, i));
    JourneyPlayConfigCrumbsByte writer;
    writer.SetWholeCrossConfig(whole);
    return writer.EncodeFile(0, count);
}
inline std::vector<uint8_t> InitialsFile(int f, int count = 25) {
    WholeInitialsPlayConfig whole;
    for (int i = 0; i < count; ++i) whole.levels.push_back(InitialsRecord(f, i));
    JourneyPlayConfigInitialsByte writer;
    writer.SetWholeCrossConfig(whole);
    return writer.EncodeFile(0, count);
}

class JourneyTestEnv : public MainPlayTestEnv {
protected:
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        ab.IsJourney = true;
        for (int f = 0; f <= 6; ++f) files[CrumbsPath(f)] = CrumbsFile(f);
        for (int f = 0; f <= 5; ++f) files[InitialsPath(f)] = InitialsFile(f);
        JourneyHandler::Reset();
        journeyRandom = engine::Random(11);
        // Six line colour sets, ids 1 to 6, for the props' round robin.
        ConfColor::Data = std::make_unique<ConfigTable<ConfColor>>();
        for (int id = 1; id <= 6; ++id) {
            ConfColor row;
            row.ID = id;
            row.Color01 = "#102030";
            row.Color02 = "#405060";
            ConfColor::Data->Add(std::move(row));
        }
    }
    void TearDown() override {
        JourneyHandler::Reset();
        MainPlayTestEnv::TearDown();
    }

    // The data managers on the loaded save, with the journey as the test sets it up: unlocked, inside the week
    // window of the device clock, at `level` of that week, `crumbsCount` Crumbs levels ever started.
    void MakeJourney(int level = 1, int crumbsCount = 5) {
        auto& j = *StoreRoot::Inst->Journey;
        j.IsJourneyUnlock = true;
        j.OpenTime = JourneyDataMgr::WeekOpenTime(clock.Now());
        j.CloseTime = j.OpenTime.AddDays(7);
        j.WeekIndex = JourneyDataMgr::WeekIndexOf(j.OpenTime);
        j.LevelIndex = level;
        j.PlayCrumbsCount = crumbsCount;
        MakeData(20);
        Journey().SetRandom(&journeyRandom);
    }
    JourneyDataMgr& Journey() { return *data->JourneyDataMgr; }
    // Puts a level of the test's own making in play, as a new level.
    void Build(const SingleJourneyConfig& config) {
        Journey().Cleanup(true);
        Journey().RestoreData().UpdateConfig(config, Journey().StageData.LevelIndex());
        Journey().InitPlay();
        ASSERT_TRUE(Journey().HasLevel());
    }

    // A drag over the cells, in drag order, as the journey panel hands it over.
    Journey::SelectInfo Drag(std::initializer_list<int> cells, int colorIndex = 3) {
        Journey::SelectInfo info;
        std::u16string text;
        for (int id : cells) {
            const LetterData* cell = Journey().PanelData.LettersDic.at(id);
            text += cell->Letter;
            info.connectList.push_back(cell);
        }
        info.word = engine::utf16::ToUtf8(text);
        info.colorIndex = colorIndex;
        return info;
    }
    JourneyWordData* Word(const std::string& text) { return Journey().GridData.GetWordDataDic().Find(text); }

    engine::Random journeyRandom;
};

}  // namespace game::testing
