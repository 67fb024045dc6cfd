// The answers of late levels of both sets found on the real play screen, at the two phone heights, frame by
// frame: the floating label's box follows its word and, popping as it goes, stays clear of the answer rows
// and the board's tiles; the flying letters leave the board along their own columns, faint over its other tiles,
// and rise into their line without crossing the lines of its row or the rows above.
// WS_SHOT_DIR, when set, receives a picture of the pop and of the flight of the first and last answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/main/MainPlayWordView.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/effects/SelectAnswerPfx.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

engine::Rect OnScreen(engine::Player& player, const engine::Node* node) {
    return ::game::test::ScreenRectOf(player, node);
}
using ::game::test::Overlap;
// A box shrunk by `d` on every side.
engine::Rect Inset(const engine::Rect& r, float d) {
    return {r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}
// The glyph box a flying letter draws: its font size on screen, square about its centre.
engine::Rect LetterBox(engine::Player& player, SelectAnswerPfx* letter) {
    const engine::Rect text = OnScreen(player, letter->text->GetNode());
    const float local = letter->text->rectTransform()->rect().height;
    const float font = local > 0 ? letter->text->fontSize * text.height / local : 0;
    const engine::Vec2 c{text.x + text.width / 2, text.y + text.height / 2};
    return {c.x - font * 0.35f, c.y - font * 0.35f, font * 0.7f, font * 0.7f};
}

struct Case {
    bool levelTest;
    int level;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.levelTest ? "second set" : "main set") << " level " << c.level;
}

class BigLevelsFind : public ::testing::TestWithParam<Case> {};

TEST_P(BigLevelsFind, TheLabelAndTheFlyingLettersKeepClearOfTheAnswersAndTheBoard) {
    const Case c = GetParam();
    engine::Json device = engine::Json::object();
    device["abtest"]["groups"]["search_Level"] = c.levelTest ? 2 : 0;
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        const std::string tag = std::string(c.levelTest ? "ps" : "pf") + "-" + std::to_string(c.level) + "-" +
                                std::to_string(w) + "x" + std::to_string(h);
        InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), device);
        game.player->SetScreenSize(w, h);
        ASSERT_TRUE(game.ReachHome([&](StoreRoot& root) {
            root.Play->LevelIndex = c.level;
            root.Play->HasShowNewbieLast = true;
        })) << tag;
        ASSERT_TRUE(game.StartLevelFromHome()) << tag;
        auto page = [] { return UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true); };
        game.Run(1.0f);
        engine::Player& player = *game.player;
        auto* ui = dynamic_cast<MainPlayUI*>(page()->BaseUI);
        ASSERT_TRUE(ui && ui->PanelGo && ui->WordGroupGo && ui->WordLinkGo) << tag;
        auto* label = ui->WordLinkGo->GetComponent<WordLinkView>();
        ASSERT_TRUE(label && label->bgImage && label->wordText) << tag;
        const char* shots = std::getenv("WS_SHOT_DIR");

        // The top of the board's tiles.
        float tilesTop = 0;
        for (LetterView* tile : page()->LetterViews())
            tilesTop = std::max(tilesTop, OnScreen(player, tile->GetNode()).yMax());
        std::vector<std::string> answers = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
        const auto& words = DataMgr::Inst->MainPlayDataMgr->GridData.GetWordDataDic();
        // Every answer but one: the level stays open, its rows all standing.
        for (size_t k = 0; k + 1 < answers.size(); ++k) {
            const std::string& answer = answers[k];
            WordData* word = words.Find(answer);
            ASSERT_TRUE(word && word->LetterIdList.size() >= 2) << answer << ", " << tag;
            LetterView* first = page()->GetLetterView(word->LetterIdList.front());
            LetterView* last = page()->GetLetterView(word->LetterIdList.back());
            ASSERT_TRUE(first && last) << answer;
            const auto& uiSystem = engine::UISystem::Of(player);
            const engine::Vec2 from = *uiSystem.ScreenCentreOf(first->GetNode());
            const engine::Vec2 to = *uiSystem.ScreenCentreOf(last->GetNode());
            // The other answers' lines, as they stand before this one is found.
            std::vector<std::pair<std::string, engine::Rect>> lines;
            for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
                engine::Node* n = ui->WordGroupGo->Child(i);
                if (n->ActiveSelf() && n->Name().rfind("Word_", 0) == 0)
                    lines.emplace_back(n->Name().substr(5), OnScreen(player, n));
            }
            const auto own = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == answer; });
            std::string names;
            for (const auto& l : lines) names += l.first + " ";
            ASSERT_NE(own, lines.end()) << answer << " not among " << names << ", " << tag;
            const engine::Rect target = own->second;
            // The columns the word's tiles stand in.
            std::vector<engine::Rect> tiles;
            for (int id : word->LetterIdList)
                if (LetterView* t = page()->GetLetterView(id)) tiles.push_back(OnScreen(player, t->GetNode()));

            game.Touch(engine::PointerPhase::Down, from);
            for (int i = 1; i <= 8; ++i)
                game.Touch(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, float(i) / 8.0f));
            // Held on the last tile: the label shows the whole word in a box that fits it.
            game.Run(0.1f);
            ASSERT_EQ(label->Text(), answer) << tag;
            const engine::Rect box = OnScreen(player, label->bgImage->GetNode());
            const engine::Rect text = OnScreen(player, label->wordText->GetNode());
            const float preferred = label->wordText->preferredWidth() * text.height /
                                    std::max(1.0f, label->wordText->rectTransform()->rect().height);
            EXPECT_GE(box.width, preferred) << answer << "'s label is narrower than its word, " << tag;
            EXPECT_LE(box.width, preferred + 1.5f * box.height)
                << answer << "'s label box " << box.width << " wide for a word " << preferred << " wide, " << tag;
            for (const auto& [name, r] : lines)
                EXPECT_FALSE(Overlap(box, r)) << "the label over " << name << ", " << tag;

            game.Touch(engine::PointerPhase::Up, to);
            bool shotPop = false, shotFlight = false;
            std::map<const SelectAnswerPfx*, float> startY;  // each flying letter's first centre
            const float tileHeight = tiles.empty() ? 0 : tiles.front().height;
            const bool shoot = shots && (k == 0 || k + 2 == answers.size());
            for (int f = 0; f < 50; ++f) {
                // The label as it pops and fades: clear of every answer row and of the board's tiles.
                if (label->Alpha() > 0.02f) {
                    const engine::Rect pop = OnScreen(player, label->bgImage->GetNode());
                    for (const auto& [name, r] : lines)
                        EXPECT_FALSE(Overlap(pop, r))
                            << "the fading label over " << name << " at frame " << f << ", " << tag;
                    EXPECT_GE(pop.yMin(), tilesTop - 2) << "the fading label over the board, " << tag;
                    if (shoot && !shotPop && f >= 8) {
                        game.Screenshot(std::string(shots) + "/find-pop-" + tag + "-" + answer + ".png");
                        shotPop = true;
                    }
                }
                // The letters in flight: outside the board once they are above its top edge, and never on
                // another answer's line.
                int flying = 0;
                player.GetScene().ForEachLiveComponent([&](engine::Component& comp) {
                    auto* letter = dynamic_cast<SelectAnswerPfx*>(&comp);
                    if (!letter || !letter->text || !letter->GetNode()->ActiveInHierarchy()) return;
                    ++flying;
                    const engine::Rect glyph = LetterBox(player, letter);
                    const float cx = glyph.x + glyph.width / 2, cy = glyph.y + glyph.height / 2;
                    // Over the board a letter keeps to the columns of its word's tiles: it crosses no other.
                    if (cy < tilesTop) {
                        const bool ownColumn = std::any_of(tiles.begin(), tiles.end(), [&](const engine::Rect& t) {
                            return std::abs(cx - (t.x + t.width / 2)) <= t.width / 2;
                        });
                        EXPECT_TRUE(ownColumn) << "a letter of " << answer << " across the board at (" << cx << ", "
                                               << cy << "), frame " << f << ", " << tag;
                        // Off its own tile and under the top row's middle it is faint: it passes under the
                        // glass rather than over its column's other tiles.
                        const float from = startY.emplace(letter, cy).first->second;
                        if (cy > from + tileHeight && cy < tilesTop - tileHeight / 2) {
                            EXPECT_LE(letter->text->color.a, 0.5f) << "a letter of " << answer << " over its column at "
                                                                   << cy << ", frame " << f << ", " << tag;
                        }
                    }
                    // It rises into its line from below, so it never crosses the lines of its row or above.
                    for (const auto& [name, r] : lines) {
                        if (name == answer || r.yMin() < target.yMin() - 1) continue;
                        EXPECT_FALSE(Overlap(Inset(glyph, 2), Inset(r, 4)))
                            << "a letter of " << answer << " over " << name << " at frame " << f << ", " << tag;
                    }
                });
                if (shoot && !shotFlight && flying > 0 && f >= 11) {
                    game.Screenshot(std::string(shots) + "/find-flight-" + tag + "-" + answer + ".png");
                    shotFlight = true;
                }
                game.Frame();
            }
            game.Run(0.6f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSets, BigLevelsFind,
                         ::testing::Values(Case{false, 300}, Case{false, 2600}, Case{false, 4600}, Case{true, 300},
                                           Case{true, 2600}, Case{true, 4600}),
                         [](const auto& info) {
                             return std::string(info.param.levelTest ? "Second" : "Main") + "Set" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace game
