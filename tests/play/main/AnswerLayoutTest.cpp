// The answer area's layout on words of chosen widths: how many rows and at which letter size, the cap of
// 84 units and the height of the rows limiting it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayPage.h"

namespace game {
namespace {

// The play page's layout with the measuring replaced: each word is as wide as the table says and a line
// of text `hr` letter sizes high.
class MeasuredPage : public MainPlayPage {
    ENGINE_COMPONENT(MeasuredPage)
public:
    std::map<std::string, float> rates;
    float hr = 1.2f;
    void Area(engine::RectTransform* area) { _answerArea = area; }
    float GetWordRate(const std::string& word) override { return rates.count(word) ? rates[word] : 0; }
    float GetHighRate() override { return hr; }
};

using Rows = std::vector<std::vector<std::string>>;

TEST(AnswerLayout, ChoosesTheRowsThatGiveTheLargestLetterUpToEightyFour) {
    engine::Player player;
    player.MakeCurrent();
    engine::Node* canvas = engine::UISystem::Of(player).CreateStandardScene();
    auto* area = canvas->CreateChild("WordGroup")->AddComponent<engine::RectTransform>();
    auto* page = canvas->CreateChild("Page")->AddComponent<MeasuredPage>();
    page->Area(area);
    struct Case {
        const char* what;
        std::map<std::string, float> widths;
        engine::Vec2 size;
        float letter;
        Rows rows;
    } cases[] = {
        // One row: 75.76; two: (3.6, 1.8) and (3.0, 2.4), 6.2 wide, capped at 84; three rows reach 84 too but
        // do not replace two; four: 76.45.
        {"worked example",
         {{"ABCDEF", 3.6f}, {"GHIJK", 3.0f}, {"LMNO", 2.4f}, {"PQR", 1.8f}},
         {1000, 400},
         84,
         {{"ABCDEF", "PQR"}, {"GHIJK", "LMNO"}}},
        // Two rows of 6 in 700 would allow 116.7 and the height 117.9: the cap holds.
        {"height above the cap", {{"ABCDEF", 6}, {"GHIJKL", 6}}, {700, 300}, 84, {{"ABCDEF"}, {"GHIJKL"}}},
        // At half the height the two rows allow only 150 / (2.12 x 1.2).
        {"height limits", {{"ABCDEF", 6}, {"GHIJKL", 6}}, {700, 150}, 150 / (2.12f * 1.2f), {{"ABCDEF"}, {"GHIJKL"}}},
        // One and two rows both at the cap: one row.
        {"equal sizes", {{"ABCD", 2}, {"EFGH", 2}}, {1000, 400}, 84, {{"ABCD", "EFGH"}}},
        // More rows only shrink the height term.
        {"single answer", {{"ABCDEFGHIJ", 9}}, {600, 150}, 600 / 9.0f, {{"ABCDEFGHIJ"}}},
    };
    for (const Case& c : cases) {
        area->SetSizeDelta(c.size);
        page->rates = c.widths;
        std::vector<std::string> words;
        for (const auto& [w, rate] : c.widths) words.push_back(w);
        const auto layout = page->FindOptimalLayout(words, 0.8f, 0.12f, 4);
        EXPECT_NEAR(layout.letterSize, c.letter, 0.01f) << c.what;
        EXPECT_EQ(layout.rows, c.rows) << c.what;
    }
    page->GetNode()->Destroy();
    player.RunFrame(1.0f / 60);
}

}  // namespace
}  // namespace game
