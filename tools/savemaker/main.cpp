// savemaker --save-dir DIR --level N: a returning player's saved game, so later screens can be tried by hand.
#include <cstdio>
#include <optional>
#include <string>

#include "core/GameSettings.h"
#include "core/store/JourneyData.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Clock.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "meta/GuideHandler.h"
#include "play/main/MainPlayDefine.h"
#include "tools/CommandLine.h"

namespace {
// The limits 1000000, 19 and 51 are written out by hand here and in the refusals below, while the
// checks use the game's constants. If a constant changes, these texts have to change with it.
const char* kUsage =
    "usage: savemaker --save-dir DIR --level N [--coins N] [--hints N] [--fireworks N] [--shuffles N]\n"
    "                 [--chrysalises N] [--journey-level N] [--journey-guide seen|unseen] [--now TIME]\n"
    "                 [--data-dir DIR] [--force]\n"
    "\n"
    "Writes into DIR the saved game of a returning player who has reached level N (1 to 1000000): the\n"
    "guides of the levels before N seen (level N's own comes when it starts), the first session over, the\n"
    "given coins (default 2000) and props (default 3 each), and with --chrysalises the butterfly\n"
    "chrysalises held toward the next hatch (the butterfly help then seen). Past level 19 the journey is\n"
    "unlocked and its tab's guide seen (--journey-guide unseen: still to come); --journey-level N (1 to 51,\n"
    "51: the week done) puts the player on that journey level of the week of --now (YYYY-MM-DDTHH:MM:SS,\n"
    "default the clock's now), the levels before it finished and their chests paid.\n"
    "`wordsearch --save-dir DIR` then starts at home with level N next. The save is scrambled with the\n"
    "StoreSecret of the data folder's settings.json (--data-dir, default data/ beside this tool), as the\n"
    "game writes it. A folder that already holds a\n"
    "saved game is left alone unless --force is given.\n"
    "  -h, --help   this text\n";

// For failures of the work itself, such as missing settings or a folder in use; wrong options go
// through tools::Refuse, which also gets the usage text.
int Fail(const std::string& why) {
    std::fprintf(stderr, "savemaker: %s\n", why.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    auto o = tools::ParseOptions(argc, argv, 1,
                                 {"save-dir", "level", "coins", "hints", "fireworks", "shuffles", "chrysalises",
                                  "data-dir", "journey-level", "journey-guide", "now"},
                                 {"force"});
    if (!o.error.empty()) return tools::Refuse("savemaker", o.error, kUsage);
    if (!o.values.contains("save-dir") || !o.values.contains("level"))
        return tools::Refuse("savemaker", "--save-dir and --level are needed", kUsage);
    auto level = tools::WholeNumber(o.values["level"], 1, game::StoreMgr::MaxLevelIndex);
    if (!level) return tools::Refuse("savemaker", "--level must be a whole number from 1 to 1000000", kUsage);
    // Has three outcomes: the fallback when the option is absent, the number when it is good, and
    // an empty optional when it is not a whole number in range. The upper limit of a billion still
    // fits an int.
    auto count = [&](const char* name, int fallback) -> std::optional<int> {
        if (!o.values.contains(name)) return fallback;
        return tools::WholeNumber(o.values[name], 0, 1'000'000'000);
    };
    auto coins = count("coins", 2000), hints = count("hints", 3), fireworks = count("fireworks", 3),
         shuffles = count("shuffles", 3), chrysalises = count("chrysalises", 0);
    // Tests whether each optional holds a value, not whether the number is zero, so "--coins 0" is
    // accepted.
    if (!coins || !hints || !fireworks || !shuffles || !chrysalises)
        return tools::Refuse("savemaker", "coin, prop and chrysalis counts must be whole numbers from 0", kUsage);
    // Strictly greater: a player at level 19 has still to finish it, so the journey is open from
    // level 20 on.
    const bool journeyUnlocked = *level > game::JourneyDefine::JourneyUnlockLevel;
    std::optional<int> journeyLevel;
    if (o.values.contains("journey-level")) {
        // One more than the week's levels is allowed; that extra value, 51, stands for the
        // finished week.
        journeyLevel = tools::WholeNumber(o.values["journey-level"], 1, game::JourneyDefine::WeekLevelMax + 1);
        if (!journeyLevel)
            return tools::Refuse("savemaker", "--journey-level must be a whole number from 1 to 51", kUsage);
        if (!journeyUnlocked) return tools::Refuse("savemaker", "--journey-level needs a --level past 19", kUsage);
    }
    // Follows the unlock unless --journey-guide is given, in which case the option's word is taken
    // as it is.
    bool journeyGuideSeen = journeyUnlocked;
    if (o.values.contains("journey-guide")) {
        const std::string& guide = o.values["journey-guide"];
        if (guide != "seen" && guide != "unseen")
            return tools::Refuse("savemaker", "--journey-guide is seen or unseen", kUsage);
        journeyGuideSeen = guide == "seen";
    }
    // The save is made as at --now, so its times and the journey's week agree with a run at that time.
    std::optional<engine::ManualDeviceClock> clock;
    if (o.values.contains("now")) {
        auto now = engine::DateTime::Parse(o.values["now"]);
        if (!now) return tools::Refuse("savemaker", "--now needs YYYY-MM-DDTHH:MM:SS", kUsage);
        clock.emplace(*now);
        // The clock is handed over as a pointer, so the optional that holds it must stay alive and
        // unchanged while it is the device clock.
        engine::Clock::SetDevice(&*clock);
    }
    // Takes the clock away again on every return from here on, the failures included. It is
    // declared after clock and so destroyed before it, which keeps the engine from holding a
    // pointer to a dead object. The store manager, declared later still, goes first and has the
    // chosen time to the end.
    struct ClockBack {
        ~ClockBack() { engine::Clock::SetDevice(nullptr); }
    } clockBack;

    // Has to come before the path is read back on the next line, which otherwise gives the default
    // folder.
    if (o.values.contains("data-dir")) engine::Paths::SetStreamingAssetsPath(o.values["data-dir"]);
    const std::string data = engine::Paths::StreamingAssetsPath();
    std::string error;
    if (!game::GameSettings::Load(engine::Paths::Join(data, "settings.json"), &error))
        return Fail("no game settings in " + data + " (" + error + "); --data-dir names the game's data folder");
    const std::string secret = game::GameSettings::GetString("StoreSecret");
    // Stops before the save folder is touched: the game reads the save with this same secret, so
    // there is no use in writing one without it.
    if (secret.empty()) return Fail(data + "/settings.json has no StoreSecret");

    const std::string dir = o.values["save-dir"];
    if (!engine::Files::EnsureDirectory(dir) || !engine::Files::CheckWritableFolder(dir, &error))
        return Fail("the save folder " + dir + " cannot be used: " + error);
    const std::string store = engine::Paths::Join(dir, game::StoreFile::StoreKey);
    // Checked before the store manager is set up, so that without --force an existing save is
    // refused before anything could write to it.
    if (engine::Files::Exists(store) && !o.flags.contains("force"))
        return Fail(dir + " already holds a saved game; --force writes over it");
    // The order matters: first the folder, then the reset of the shared preferences, so that what
    // is opened from here on belongs to the new folder and not to one used earlier.
    engine::Paths::SetPersistentDataPath(dir);
    engine::PrefStore::ResetShared();
    if (!game::StoreMgr::CheckSecret(secret, &error)) return Fail(error);

    game::StoreMgr mgr;
    mgr.Init();
    // Taken only after Init, which has to have run before the root's parts are filled in.
    game::StoreRoot& root = *game::StoreRoot::Inst;
    root.Play->LevelIndex = *level;
    // The guides of the levels behind the player were seen; the one of level N itself comes when it starts.
    root.Play->HasShowNewbieLast = *level > game::MainPlayDefine::NewbieLevelIndex;
    // Strictly greater again: when N is the guide's own level the flag stays false, and the guide
    // is shown as that level starts.
    root.Play->HasShowShuffleGuide = *level > game::GuideHandler::ShuffleGuideLevel;
    root.Play->HasShowHintGuide = *level > game::GuideHandler::HintGuideLevel;
    root.Play->HasShowFireworkGuide = *level > game::GuideHandler::FireworkGuideLevel;
    // A player past the first chapters has found an extra word before.
    root.Common->HasShowExtraGuide = *level > game::GuideHandler::FireworkGuideLevel;
    // The journey unlocked at the first level end from its level on; its tab guide came once after that.
    root.Journey->IsJourneyUnlock = journeyUnlocked;
    root.Journey->AlreadyShownNewbieGuide = journeyGuideSeen;
    if (journeyLevel) {
        // This week's map, visited before, with the levels below N played (every odd one a Crumbs level) and
        // their chests paid: the map shows N in progress and pays nothing on its next opening.
        game::JourneyData& journey = *root.Journey;
        // Uses the engine clock and so follows --now. The closing time and the week index are
        // worked out from this value and have to come after it.
        journey.OpenTime = game::JourneyDataMgr::WeekOpenTime(engine::Clock::Now());
        journey.CloseTime = journey.OpenTime.AddDays(7);
        journey.WeekIndex = game::JourneyDataMgr::WeekIndexOf(journey.OpenTime);
        // Both are set to the same level, so the map has no finished level still waiting to be
        // shown.
        journey.LevelIndex = journey.DisplayedLevel = *journeyLevel;
        // Whole-number division gives how many odd levels lie below N: for 6 it is 3 (levels 1, 3,
        // 5), for 5 it is 2 (1, 3), for 1 it is 0.
        journey.PlayCrumbsCount = *journeyLevel / 2;
        // Only level 1 counts as the first visit of the week; a player further on must have opened
        // the map before.
        journey.IsFirstJourneyInThisWeek = *journeyLevel == 1;
    }
    root.Common->IsFirstSession = false;
    root.Props->CoinNum = *coins;
    root.Props->HintCount = *hints;
    root.Props->FireworkCount = *fireworks;
    root.Props->ShuffleCount = *shuffles;
    // Asks whether the option was given, not for its value: "--chrysalises 0" still marks the help
    // as seen, while leaving it out does not touch the butterfly data.
    if (o.values.contains("chrysalises")) {
        root.Butterfly->UnhatchedChrysalisCount = *chrysalises;
        // Set equal to the held count, so that no chrysalis counts as newly gained since the
        // progress was last shown.
        root.Butterfly->LastChrysalisProgressCount = *chrysalises;
        root.Butterfly->IsShowHelpGuide = true;
    }
    mgr.Save();
    game::StoreMgr::FlushPrefs();
    // Asked after both the save and the flush, so the success line below is printed only when no
    // failure was reported.
    if (mgr.LastSaveFailed()) return Fail("the save could not be written: " + mgr.LastSaveError());
    std::printf("savemaker: %s holds a player at level %d with %d coins\n", dir.c_str(), *level, *coins);
    return 0;
}
