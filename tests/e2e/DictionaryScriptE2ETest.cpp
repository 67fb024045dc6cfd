// The real executable, headless, playing level 1 by script with the stand-in services beside it (pointed at
// by the save folder's device.json): the side bar's book opens the found words' definitions, a swipe shows
// the word before, speak asks the stand-in for that word, and the level-complete page's book opens them all.
// A refused tap (a control not shown) would end the run with 1.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "tools/wordservice/WordService.h"

namespace {

std::string Tile(int id) {
    return "@Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_" + std::to_string(id);
}
std::string Drag(int from, int to) {
    return "drag " + Tile(from) + " " + Tile(to) + " 0.3\n";
}
const std::string Dictionary = "@Canvas/Dialog/GameDictionaryUI/Content/Panel";

TEST(DictionaryScriptE2ETest, ALevelPlayedByScriptOpensTheDictionaryFromBothBooksAndSpeaks) {
    tools::WordService services;
    ASSERT_TRUE(services.OpenWordNet(tools::WordNetReader::DefaultFolder, nullptr));
    ASSERT_TRUE(services.Start());
    game::test::TempFolder dir{"ws-e2e-dictionary"};
    engine::Files::WriteAll(dir.path + "/device.json", R"({"hosts": {"DictionaryHost": ")" + services.Base() +
                                                           R"(", "TextToSpeechHost": ")" + services.Base() +
                                                           R"(", "GoogleApiKey": "stand-in-key"}})");
    const std::string shots = dir.path + "/";
    const std::string script =
        "frames 540\n" + Drag(4, 404) + "wait 1.5\n" + Drag(2, 402) + "wait 1.5\n" + Drag(1, 401) +
        "wait 1.5\ntap @Canvas/Dialog/NewbieGuideUI/Content/GotItBtn\nwait 0.5\n"
        "tap @Canvas/Play1/MainPlayUI/Content/Fit/Play/PlayFit/Bottom/Right/Dic\nwait 1.5\n"
        "screenshot " +
        shots +
        "side.png\n"
        // At GLORY, the last found word; a swipe to the right shows SPARK, whose page takes the tap.
        "tap " +
        Dictionary +
        "/DictionaryContent/LoopView/Pages/Page_GLORY/SpeakBtn\nwait 1\n"
        "drag 200 1000 800 1000 0.3\nwait 1.5\n"
        "tap " +
        Dictionary +
        "/DictionaryContent/LoopView/Pages/Page_SPARK/SpeakBtn\nwait 1\n"
        "tap " +
        Dictionary + "/CloseBtn\nwait 1\n" + Drag(100, 300) +
        "frames 40\nwait 6\n"
        "tap @Canvas/PlayOverlay2/TopUI/Content/Left/DicSlot/DicBtn\nwait 1.5\n"
        "screenshot " +
        shots +
        "finish.png\n"
        "tap " +
        Dictionary + "/DictionaryContent/LoopView/Pages/Page_RAY/SpeakBtn\nwait 1\nquit\n";
    ASSERT_EQ(game::test::RunHeadlessScript(dir.path, script, 280, "dictionary.txt"), 0)
        << game::test::RunLog(dir.path);
    EXPECT_EQ(services.SpokenTexts(), (std::vector<std::string>{"GLORY", "SPARK", "RAY"}));
    EXPECT_EQ(services.WordRequests(), 0) << "level 1's words are all built in";
    EXPECT_TRUE(engine::Files::Exists(shots + "side.png"));
    EXPECT_TRUE(engine::Files::Exists(shots + "finish.png"));
}

}  // namespace
