#pragma once
// A loaded save, a chapter table of 2 then 3 levels and a small ladder served from memory, with the real
// data manager holder on top. Every level is the same 3 x 4 board:
//
//   C A T S
//   D O G X
//   B E E Z
//
// answers CAT, DOG, BEE (DOG is the bonus word), extra words CATS and EE.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigMgr.h"
#include "core/Configs.h"
#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "core/data/DataTestEnv.h"
#include "core/store/RestoreData.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Random.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/ads/LevelEndInterstitial.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/support/FakeServices.h"
#include "ui/shell/UIPages.h"

namespace game::testing {

// One analytics event as it reaches the native side: its name and its string and int pairs.
struct SentEvent {
    std::string name;
    std::map<std::string, std::string> params;
};

struct RecordingAnalytics : Platform::Analyze::AnalyticsBase {
    std::vector<SentEvent>* events;
    explicit RecordingAnalytics(std::vector<SentEvent>* e) : events(e) {}
    int64_t next = 1;
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetEventProperty(const std::string&, const std::string&) override {}
    void SetNELVAR(const std::string&) override {}
    int64_t BeginTransaction(const std::string& name) override {
        events->push_back({name, {}});
        return next++;
    }
    void AddEventPairString(int64_t, const std::string& k, const std::string& v) override {
        events->back().params[k] = v;
    }
    void AddEventPairInt(int64_t, const std::string& k, int v) override {
        events->back().params[k] = std::to_string(v);
    }
    void AddEventPairFloat(int64_t, const std::string&, float) override {}
    void AddEventPairBool(int64_t, const std::string&, bool) override {}
    void AddEventPairDouble(int64_t, const std::string&, double) override {}
    void Send(int64_t, int) override {}
    std::string GetUUID() override { return "uuid"; }
    std::string GetAfConversionData() override { return ""; }
};

inline SinglePlayConfig BoardLevel(int id) {
    SinglePlayConfig c;
    c.id = "L" + std::to_string(id);
    c.row = 3;
    c.col = 4;
    c.difficult = 1;
    c.letters = "CATSDOGXBEEZ";
    c.title = "Animals";
    c.answers = {"CAT", "DOG", "BEE"};
    c.extras = {"CATS", "EE"};
    c.bonus = {"DOG"};
    return c;
}

// The home areas as the flows see them, each way back recorded before it goes on.
struct RecordingHomeViewMgr : HomeViewMgr {
    std::function<void(HomeType, const PageArg*)>* onExit = nullptr;
    void GameExit(HomeType homeType, std::shared_ptr<PageArg> pageArg) override {
        if (onExit && *onExit) (*onExit)(homeType, pageArg.get());
        HomeViewMgr::GameExit(homeType, std::move(pageArg));
    }
};

class MainPlayTestEnv : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        Configs::Init();
        Configs::ClearTables();
        ASSERT_TRUE(ConfigMgr::LoadFromBytes(config_test::ChapterEntry({2, 3})));

        WholePlayConfig whole;
        for (int i = 1; i <= 20; ++i) whole.levels.push_back(std::make_shared<SinglePlayConfig>(LevelFor(i)));
        MainPlayConfigByte writer;
        writer.SetWholeCrossConfig(whole);
        files[std::string(MainPlayDataMgr::RootPath) + "/main0.bytes"] = writer.EncodeFile(0, 100);
        MainPlayConfigByte::SetAssetSource({[this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
                                                auto it = files.find(path);
                                                if (it == files.end()) return std::nullopt;
                                                return it->second;
                                            },
                                            nullptr});
        ab.IsBonus = true;
        AbTestMgr::Inst = &ab;
        AnalyzeMgr::ResetForTests();
        AnalyzeMgr::SampleInit();
        Platform::Analyze::GameAnalytics::SetImplForTests(std::make_unique<RecordingAnalytics>(&events));
        MainPlayHandler::Reset();
        // The run's services as the test plays them; pages opened go on to the UI manager when there is one.
        services.Fill(context);
        services.save.save = [this] {
            ++saves;
            store.Save();
        };
        context.Ads = &levelEndAds;
        context.Pages = &pageOpener;
        pageOpener.forward = &uiPages;
        // No background page here: its transition into play is only the continuation.
        Messager::Add(MessageCmd::OnStartMainPlay,
                      Action<Action<>, const UIType*>([](const Action<>& start, const UIType*) { start(); }));
        TimerEvent::Clear();
        random = engine::Random(7);
    }
    void TearDown() override {
        MainPlayHandler::Reset();
        TimerEvent::Clear();
        data.reset();
        AnalyzeMgr::ResetForTests();
        AbTestMgr::Inst = nullptr;
        MainPlayConfigByte::SetAssetSource({});
        Configs::ClearTables();
        DataTestEnv::TearDown();
    }

    virtual SinglePlayConfig LevelFor(int id) { return BoardLevel(id); }

    // The holder as start-up builds it, on the loaded save, with the main level set first.
    // level 0 keeps the saved level.
    void MakeData(int level = 2) {
        if (level > 0) StoreRoot::Inst->Play->LevelIndex = level;
        data = std::make_unique<DataMgr>(context);
        data->PreInit();
        data->Init();
        auto homes = std::make_unique<RecordingHomeViewMgr>();
        homes->onExit = &onHomeExit;
        data->HomeViewMgr = std::move(homes);
        Main().SetRandom(&random);
    }
    MainPlayDataMgr& Main() { return *data->MainPlayDataMgr; }
    // The text under a run of cells, as the panel builds it.
    std::string Cells(std::initializer_list<int> ids) {
        std::u16string text;
        for (int id : ids) text += Main().PanelData.LettersDic.at(id)->Letter;
        return engine::utf16::ToUtf8(text);
    }

    std::vector<SentEvent> Events(const std::string& name) const {
        std::vector<SentEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }

    GameContext context;
    test::FakeServices services;
    LevelEndAds levelEndAds;
    test::FakePages pageOpener;
    UIMgrPages uiPages;
    std::vector<SentEvent> events;
    std::map<std::string, std::vector<uint8_t>> files;
    AbTestMgr ab;
    engine::Random random;
    std::unique_ptr<DataMgr> data;
    // Hears every way back to a home area (the page argument says what the area is told).
    std::function<void(HomeType, const PageArg*)> onHomeExit;
    int saves = 0;
};

}  // namespace game::testing
