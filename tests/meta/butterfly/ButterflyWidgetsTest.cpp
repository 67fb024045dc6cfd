// The small widgets of the butterfly pages on a running player: the token counter's count, the chrysalis
// bar's raise and its mismatch log, and the butterfly icon's halves and tint.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ButterflyDataMgr.h"
#include "core/data/DataMgr.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "play/main/MainPlayTestEnv.h"
#include "tests/core/data/ButterflyTestConfig.h"

namespace game::testing {
namespace {

const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15);

// Gives the widgets a run at level 40 with the activity open, and a player whose frames the test
// advances by hand, so every tween moves by a known time.
class ButterflyWidgetsTest : public MainPlayTestEnv {
protected:
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        clock.Set(Saturday);
        row = ButterflyTestRow();
        // The scope holds the address of row, so the row is filled first, and TearDown ends the
        // scope before the base environment goes.
        config = std::make_unique<ButterflyConfigScope>(&row);
        ab.IsButterfly = true;
        MakeData(40);
    }
    void TearDown() override {
        config.reset();
        MainPlayTestEnv::TearDown();
    }
    ButterflyDataMgr& B() { return *data->ButterflyDataMgr; }
    // Without a parent the node becomes a root of the player's scene. The rect transform is added
    // before any widget component goes on the node.
    engine::Node* UiNode(const char* name, engine::Node* parent = nullptr) {
        engine::Node* node = parent ? parent->CreateChild(name) : player.GetScene().CreateNode(name);
        node->AddComponent<engine::RectTransform>();
        return node;
    }
    // Reaches an exact balance by adding the difference, which may be negative: going from 45 to 5
    // adds -40. It sends no update itself, so a counter learns of the change only when the test
    // dispatches the message or calls its update.
    void SetTokens(int count) { B().AddButterFlyToken(count - B().ButterFlyToken()); }

    // A counter with its text and its particles, prepared on the balance.
    ButterflyTokenContent* TokenCounter() {
        // The order matters: the label and particles are wired before Init, and Prepare puts the
        // current balance on the label, so a test sets its tokens before it calls this. AddEvent
        // subscribes the counter, and each test pairs it with RemoveEvent; otherwise a counter
        // left from one case would still react to the messages of the next.
        engine::Node* root = UiNode("Tokens");
        auto* token = root->AddComponent<ButterflyTokenContent>();
        token->TextToken = UiNode("Label", root)->AddComponent<engine::Text>();
        token->UIParticlesEffect = UiNode("Particles", root);
        token->Init();
        token->Prepare(false);
        token->AddEvent();
        return token;
    }
    // The texts the counter shows, frame by frame, for `seconds`, repeats left out.
    std::vector<int> CountFor(ButterflyTokenContent* token, float seconds) {
        // The list begins with the text before any frame has run. Only neighbouring repeats are
        // dropped, so a count that turned back would show up as a value out of order.
        std::vector<int> shown{std::stoi(token->TextToken->text)};
        // At 60 frames a second, 0.9 s comes to 54 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            player.RunFrame(1 / 60.0f);
            const int now = std::stoi(token->TextToken->text);
            if (now != shown.back()) shown.push_back(now);
        }
        return shown;
    }

    engine::Player player;
    ConfButterflyWhole row;
    std::unique_ptr<ButterflyConfigScope> config;
};

TEST_F(ButterflyWidgetsTest, TheTokenCounterCountsStepByStepToTheBalanceAndSparklesOnlyOnAGain) {
    struct Case {
        int from, to;
        bool sparkles;
    };
    // Covers gains and losses, a single step, and counts that start or end on zero.
    for (const Case c : {Case{40, 45, true}, Case{45, 5, false}, Case{0, 1, true}, Case{60, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        SetTokens(c.from);
        ButterflyTokenContent* token = TokenCounter();
        EXPECT_EQ(token->TextToken->text, std::to_string(c.from));
        // The particles must be off before the change, or the check after the message would prove
        // nothing.
        EXPECT_FALSE(token->UIParticlesEffect->ActiveSelf());

        SetTokens(c.to);
        Messager::Dispatch(MessageCmd::OnUpdateButterflyToken);
        // Checked before any frame runs, so the particles must start with the message itself and
        // not at the end of the count.
        EXPECT_EQ(token->UIParticlesEffect->ActiveSelf(), c.sparkles);
        // The extra 0.1 s lets the count finish without depending on the exact frame at which its
        // time runs out.
        const std::vector<int> shown = CountFor(token, ButterflyTokenContent::TimeUpdate + 0.1f);
        // Fewer than two values would mean the label never moved. Stopping here also keeps the
        // direction check below from passing on an empty loop.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back(), c.to) << "the count ends on the balance within its 0.8 s";
        EXPECT_EQ(token->_lastCount, c.to);
        for (size_t i = 1; i < shown.size(); ++i)
            EXPECT_EQ(shown[i] > shown[i - 1], c.to > c.from) << "it runs one way only, at step " << i;
        // Five steps spread over about 48 frames leave several frames for each, so no number may
        // be skipped. A difference larger than the number of frames could not show every value.
        if (c.from == 40 && c.to == 45) {
            EXPECT_EQ(shown, (std::vector<int>{40, 41, 42, 43, 44, 45})) << "every step shown";
        }
        token->RemoveEvent();
    }
}

TEST_F(ButterflyWidgetsTest, ASecondChangeMidCountStartsFromTheValueShown) {
    SetTokens(40);
    ButterflyTokenContent* token = TokenCounter();
    SetTokens(80);
    token->UpdateButterflyToken();
    // 24 frames are 0.4 s of the 0.8 s count. The exact number depends on the tween, so the test
    // only asks that it lies strictly between 40 and 80.
    for (int i = 0; i < 24; ++i) player.RunFrame(1 / 60.0f);  // half way
    const int midway = std::stoi(token->TextToken->text);
    ASSERT_GT(midway, 40);
    ASSERT_LT(midway, 80);

    // The new target lies below the value shown, so the second count can only fall. If the first
    // count were still running towards 80, it would push some value up and break the strict
    // decrease checked below.
    SetTokens(20);  // paid for an unlock mid-count
    token->UpdateButterflyToken();
    const std::vector<int> shown = CountFor(token, ButterflyTokenContent::TimeUpdate + 0.1f);
    // The second count starts at the number on screen, neither at the old balance of 40 nor at the
    // 80 it never reached.
    EXPECT_EQ(shown.front(), midway);
    EXPECT_EQ(shown.back(), 20);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]) << "the first count no longer runs";
    token->RemoveEvent();
}

TEST_F(ButterflyWidgetsTest, AnUnchangedBalanceLeavesTheCounterAlone) {
    SetTokens(30);
    ButterflyTokenContent* token = TokenCounter();
    // The message arrives although the balance is still 30. The counter compares before it acts,
    // so there are no particles, and 60 frames leave the single value 30.
    Messager::Dispatch(MessageCmd::OnUpdateButterflyToken);
    EXPECT_FALSE(token->UIParticlesEffect->ActiveSelf());
    EXPECT_EQ(CountFor(token, 1.0f), (std::vector<int>{30}));
    token->RemoveEvent();
}

TEST_F(ButterflyWidgetsTest, TheChrysalisBarTweensUpButJumpsAndLogsWhenTheRaiseIsNoRaise) {
    struct Case {
        float shown, raise;
        bool mismatch;
    };
    // The second number is the target, not an amount to add: 0.25 with 0.5 ends on 0.5. A target
    // below the bar, or equal to it, counts as a mismatch, so 0.5 with 0.5 jumps and logs as well.
    for (const Case c :
         {Case{0.25f, 0.5f, false}, Case{0.75f, 0.5f, true}, Case{0.5f, 0.5f, true}, Case{0.f, 1.f, false}}) {
        SCOPED_TRACE(std::to_string(c.shown) + " -> " + std::to_string(c.raise));
        engine::Node* root = UiNode("Chrysalises");
        auto* bar = root->AddComponent<ButterflyChrysalisProgress>();
        bar->SliderProgress = UiNode("Slide", root)->AddComponent<engine::Slider>();
        bar->TextProgress = UiNode("Label", root)->AddComponent<engine::Text>();
        bar->SliderProgress->SetValueWithoutNotify(c.shown);
        // The flag lives in the shared data and not in the bar, so it is cleared here to make sure
        // that what is read below was set by this case.
        B().IsPlayingAni = false;

        // Made anew for each case, so a message logged by one case cannot satisfy the next.
        engine::LogCapture log;
        bar->AddChrysalisProgress(c.raise);
        EXPECT_EQ(log.Contains("进度条状态未匹配上..."), c.mismatch);
        // The text is right at once in both branches; only the slider takes time.
        EXPECT_EQ(bar->TextProgress->text, ButterflyHandler::GetChrysalisProgressStr(bar->_spectacle));
        if (c.mismatch) {
            EXPECT_FLOAT_EQ(bar->SliderProgress->value(), c.raise) << "set at once";
            EXPECT_FALSE(B().IsPlayingAni) << "no animation, no hatch check";
        } else {
            EXPECT_FLOAT_EQ(bar->SliderProgress->value(), c.shown) << "tweened, not set";
            EXPECT_TRUE(B().IsPlayingAni);
            // After 15 frames (0.25 s) the bar must be on its way, and after 20 more (about 0.58 s
            // in all) it must have arrived and released the animation flag. A tween made longer or
            // shorter than these bounds needs new frame counts here.
            for (int i = 0; i < 15; ++i) player.RunFrame(1 / 60.0f);
            EXPECT_GT(bar->SliderProgress->value(), c.shown);
            EXPECT_LT(bar->SliderProgress->value(), c.raise);
            for (int i = 0; i < 20; ++i) player.RunFrame(1 / 60.0f);
            EXPECT_FLOAT_EQ(bar->SliderProgress->value(), c.raise);
            EXPECT_FALSE(B().IsPlayingAni) << "ends its animation";
        }
        root->Destroy();
        player.RunFrame(1 / 60.0f);
    }
}

// Sprites made on demand, named by the path asked for, so the test sees which picture each half shows.
class ButterflyIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the cache before the resolver is set, so a sprite loaded by an earlier test
        // cannot be served without being asked for and recorded.
        engine::Sprite::ClearCache();
        engine::Sprite::SetResolver([this](const std::string& path) {
            asked.push_back(path);
            return std::make_shared<engine::Sprite>();
        });
        engine::Node* root = player.GetScene().CreateNode("Icon");
        root->AddComponent<engine::RectTransform>();
        // The icon finds its images by these child names, so the children and their images stand
        // ready before the icon component is added.
        for (const char* name : {"Left", "Right", "MidLeft", "MidRight"}) {
            engine::Node* half = root->CreateChild(name);
            half->AddComponent<engine::RectTransform>();
            half->AddComponent<engine::Image>();
        }
        icon = root->AddComponent<ButterflyIcon>();
    }
    void TearDown() override {
        // The resolver captures this fixture, so it is removed before the fixture is destroyed,
        // and the cached sprites go with it.
        engine::Sprite::SetResolver(nullptr);
        engine::Sprite::ClearCache();
    }
    std::vector<engine::Image*> Halves() const {
        return {icon->ImageLeft, icon->ImageRight, icon->ImageMidLeft, icon->ImageMidRight};
    }
    // A missing image or sprite gives an empty path, so a half without a picture fails the
    // comparison instead of crashing the test.
    static std::string Path(const engine::Image* image) {
        return image && image->sprite ? image->sprite->assetPath : std::string();
    }

    engine::Player player;
    ButterflyIcon* icon = nullptr;
    std::vector<std::string> asked;
};

TEST_F(ButterflyIconTest, TheRightWingIsAPictureOfItsOwnOnlyForTheSeventhButterfly) {
    const std::string dir = "Local/Sprite/ButterflyIcon/";
    struct Case {
        int id;
        std::string left, right, mid;
    };
    // File numbers run one ahead of the ids: id 0 shows picture 1 and id 11 shows picture 12. Only
    // id 6, picture 7, has a separate right half with the _r ending; for the others both sides
    // share one file.
    for (const Case& c : {
             Case{0, "ident_butterfly_1_half.png", "ident_butterfly_1_half.png", "ident_butterfly_1_mid.png"},
             Case{5, "ident_butterfly_6_half.png", "ident_butterfly_6_half.png", "ident_butterfly_6_mid.png"},
             Case{6, "ident_butterfly_7_half.png", "ident_butterfly_7_half_r.png", "ident_butterfly_7_mid.png"},
             Case{7, "ident_butterfly_8_half.png", "ident_butterfly_8_half.png", "ident_butterfly_8_mid.png"},
             // The last of the twelve: its number 12 is not the id 12 of the list.
             Case{11, "ident_butterfly_12_half.png", "ident_butterfly_12_half.png", "ident_butterfly_12_mid.png"},
         }) {
        SCOPED_TRACE(c.id);
        icon->SetButterFlyIcon(c.id, true);
        ASSERT_NE(icon->ImageLeft, nullptr) << "the halves are found by their names";
        EXPECT_EQ(Path(icon->ImageLeft), dir + c.left);
        EXPECT_EQ(Path(icon->ImageRight), dir + c.right);
        EXPECT_EQ(Path(icon->ImageMidLeft), dir + c.mid);
        EXPECT_EQ(Path(icon->ImageMidRight), dir + c.mid);
    }
    // Counted over everything asked for in the loop, since a request for a missing file might
    // leave no trace in the halves themselves.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), dir + "ident_butterfly_12_half_r.png"), 0)
        << "no picture that is not in the atlas is asked for";
}

TEST_F(ButterflyIconTest, ALockedButterflyIsGreyedOnAllFourHalvesAndAnOwnedOneIsNot) {
    // The same icon goes from locked to owned and back, so the test also catches a tint that is
    // set once and never taken off, or not put on again.
    for (const bool owned : {false, true, false}) {
        SCOPED_TRACE(owned);
        icon->SetButterFlyIcon(6, owned);
        // Locked differs from owned by the alpha of 0.48 alone; the colour stays white.
        const engine::Color expected = owned ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.48f};
        for (engine::Image* half : Halves()) {
            ASSERT_NE(half, nullptr);
            EXPECT_FLOAT_EQ(half->color.r, expected.r);
            EXPECT_FLOAT_EQ(half->color.g, expected.g);
            EXPECT_FLOAT_EQ(half->color.b, expected.b);
            EXPECT_FLOAT_EQ(half->color.a, expected.a) << half->GetNode()->Name();
        }
    }
}

TEST_F(ButterflyIconTest, AMissingPictureKeepsTheHalfItHadAndStillTints) {
    // Gives the half a real picture first, so there is something to keep when the next one cannot
    // be found.
    icon->SetButterFlyIcon(2, true);
    const std::string before = Path(icon->ImageLeft);
    engine::Sprite::SetResolver([](const std::string&) { return std::shared_ptr<engine::Sprite>(); });
    // Without this, a picture already in the cache could still be found and the failing resolver
    // would not be asked.
    engine::Sprite::ClearCache();
    engine::LogCapture log;
    icon->SetButterFlyIcon(3, false);
    EXPECT_EQ(Path(icon->ImageLeft), before);
    // The alpha belongs to the new, locked butterfly although the picture is still that of the
    // earlier one, so the tint does not depend on the sprite being found.
    EXPECT_FLOAT_EQ(icon->ImageLeft->color.a, 0.48f);
}

}  // namespace
}  // namespace game::testing
