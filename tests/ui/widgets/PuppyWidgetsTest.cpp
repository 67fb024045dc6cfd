// The puppy companion and its speech bubble: when a line shows and goes, which animation plays, the bark's
// one sound per bark, the silence of a hidden puppy, and the reward dialog's window with its peeking puppy.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/PageTestScene.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/PuppySkeleton.h"
#include "ui/widgets/PuppyWindowAnimation.h"
#include "ui/widgets/UIButton.h"

namespace game::test {
namespace {

struct PuppyWidgets : ::testing::Test {
    PageTestScene scene;
    engine::Node* puppyNode = nullptr;
    PuppyController* puppy = nullptr;
    ChatBarItem* bubble = nullptr;
    int taps = 0;

    void SetUp() override {
        puppyNode = scene.canvasNode->CreateChild("Puppy");
        puppyNode->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
        engine::Node* body = puppyNode->CreateChild("Body");
        body->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
        auto* view = body->AddComponent<engine::SkeletonView>();
        view->raycastTarget = true;
        auto* button = body->AddComponent<UIButton>();
        engine::Node* chat = puppyNode->CreateChild("ChatBarItem");
        chat->AddComponent<engine::RectTransform>()->SetSizeDelta({440, 150});
        chat->AddComponent<UIButton>();
        engine::Node* bg = chat->CreateChild("Bg");
        bg->AddComponent<engine::RectTransform>()->SetSizeDelta({440, 150});
        bg->AddComponent<engine::Image>();
        engine::Node* desc = chat->CreateChild("Desc");
        desc->AddComponent<engine::RectTransform>()->SetSizeDelta({380, 92});
        desc->AddComponent<engine::Text>();
        chat->CreateChild("RedDot");
        puppy = puppyNode->AddComponent<PuppyController>();
        puppy->puppy = view;
        puppy->button = button;
        bubble = chat->AddComponent<ChatBarItem>();
        puppy->chatBarItem = bubble;
        puppy->Init([this] { ++taps; });
        // These tests run without the bundles: the poses are drawn as nothing.
        for (const auto& [name, clip] : view->GetSkeletonData()->animations)
            for (const auto& frame : clip->frames) view->frameSprites[frame] = nullptr;
    }
    engine::Node* Bubble() const { return bubble->GetNode(); }
    // The bubble's line as the game's templates set it: centred, best fit from 40 down to 20.
    engine::Text* CentredBestFitLine() const {
        engine::Text* text = bubble->desc;
        if (!text) return nullptr;
        text->fontSize = 40;
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 20;
        text->resizeTextMaxSize = 40;
        text->alignment = engine::TextAnchor::MiddleCenter;
        return text;
    }
    float BubbleScale() const { return Bubble()->LocalScale().x; }
    bool BubbleOnScreen() const { return Bubble()->ActiveInHierarchy() && BubbleScale() > 0; }
    const std::string& Playing() const {
        static const std::string none;
        engine::TrackEntry* e = puppy->puppy->AnimationState().GetCurrent(0);
        return e ? e->AnimationName() : none;
    }
};

TEST_F(PuppyWidgets, AHiddenPuppyIgnoresLinesStatesAndTaps) {
    EXPECT_FALSE(puppyNode->ActiveSelf()) << "a puppy starts hidden";
    puppy->ShowPuppyWelcome();
    puppy->SetState(PuppyState::Bark);
    puppy->OnClickPuppy();
    scene.Run(1);
    EXPECT_FALSE(bubble->IsShown());
    EXPECT_EQ(puppy->State(), PuppyState::None);
    EXPECT_EQ(taps, 0);

    puppy->ShowPuppy();
    puppy->OnClickPuppy();
    EXPECT_EQ(taps, 1);
}

TEST_F(PuppyWidgets, ALineScalesInAfterHalfASecondAndAThreeSecondLineGoesAtThreeAndAHalf) {
    puppy->ShowPuppy();
    puppy->ShowPuppyTouch();
    EXPECT_TRUE(bubble->IsShown());
    EXPECT_FLOAT_EQ(bubble->VisibleDuration(), 3.5f);
    scene.Run(0.45f);
    EXPECT_FLOAT_EQ(BubbleScale(), 0) << "nothing shows during the delay";
    scene.Run(0.3f);
    EXPECT_FLOAT_EQ(BubbleScale(), 1) << "scaled in by 0.7 s";
    scene.Run(2.7f);  // 3.45 s
    EXPECT_TRUE(BubbleOnScreen());
    scene.Run(0.1f);  // the timer has run out: scaling away
    EXPECT_LT(BubbleScale(), 1);
    scene.Run(0.25f);
    EXPECT_FALSE(Bubble()->ActiveSelf());
    EXPECT_FALSE(bubble->IsShown());
}

// A line that wraps onto two lines leaves no word alone on the second: the lines come out of a like length,
// at the size the full width gave, and a line that fits on one keeps the whole width.
TEST_F(PuppyWidgets, ALineWrappedOntoTwoLinesKeepsThemOfALikeLength) {
    auto* text = CentredBestFitLine();
    ASSERT_NE(text, nullptr);
    auto* rect = text->GetNode()->GetComponent<engine::RectTransform>();
    const float width = rect->rect().width;
    struct Case {
        const char* line;
        size_t lines;
    } cases[] = {{"Here is a tiny present for you!", 2}, {"Hi!", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // As the full width lays it out, wrapping word by word (as a text that is not centred does).
        text->alignment = engine::TextAnchor::MiddleLeft;
        text->SetText(c.line);
        text->ForceMeshUpdate();
        const float size = text->fontSizeUsed();
        ASSERT_EQ(text->textInfo().lines.size(), c.lines);
        if (c.lines == 2) {
            const auto& lines = text->textInfo().lines;
            ASSERT_LT(lines[1].width, lines[0].width * 0.4f) << "the case needs a short last line";
        }
        text->alignment = engine::TextAnchor::MiddleCenter;
        bubble->Show(c.line, 3, false, 0, 0);
        text->ForceMeshUpdate();
        const auto& lines = text->textInfo().lines;
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(text->fontSizeUsed(), size);
        if (c.lines == 2) {
            EXPECT_GT(std::min(lines[0].width, lines[1].width), std::max(lines[0].width, lines[1].width) * 0.6f);
            EXPECT_LT(rect->rect().width, width);
        } else {
            EXPECT_EQ(rect->rect().width, width);
        }
        bubble->Hide();
    }
}

// A bubble with room to grow keeps a wrapping line at its full size: it adds the height the second line
// needs (up to its limit) instead of shrinking the letters much; a line that fits on one, or on one a little
// smaller, keeps the box. The next line starts from the template's sizes again.
TEST_F(PuppyWidgets, ABubbleThatMayGrowKeepsAWrappedLineAtItsFullSize) {
    auto* text = CentredBestFitLine();
    ASSERT_NE(text, nullptr);
    auto* rect = text->GetNode()->GetComponent<engine::RectTransform>();
    const float descHeight = rect->rect().height, bgHeight = bubble->bg->rect().height;
    struct Case {
        const char* name;
        float growForWrap;
        const char* line;
        bool grows;
        bool fullSize;
    } cases[] = {
        {"wraps, may grow", 24, "Here is a tiny present for you!", true, true},
        {"one line, may grow", 24, "Hi!", false, true},
        // A little too long for one line at full size: one line a size or two smaller, the box kept.
        {"nearly one line, may grow", 24, "Here is your tiny gift!", false, false},
        {"wraps, fixed box", 0, "Here is a tiny present for you!", false, false},
        // Far too long for two lines: it grows by its limit only and best fit does the rest.
        {"three lines, may grow", 24, "Here is a tiny present for you, my friend, and one more for later!", true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bubble->growForWrap = c.growForWrap;
        bubble->Show(c.line, 3, false, 0, 0);
        text->ForceMeshUpdate();
        const float grown = rect->rect().height - descHeight;
        EXPECT_NEAR(bubble->bg->rect().height - bgHeight, grown, 1e-3);
        if (c.grows) {
            EXPECT_GT(grown, 0);
            EXPECT_LE(grown, c.growForWrap + 1e-3);
        } else {
            EXPECT_EQ(grown, 0);
        }
        if (c.fullSize) {
            EXPECT_EQ(text->fontSizeUsed(), 40);
        } else {
            EXPECT_LT(text->fontSizeUsed(), 40);
        }
        if (!c.grows && c.growForWrap > 0) {
            EXPECT_GE(text->fontSizeUsed(), 40 * ChatBarItem::kKeepOneLine);
        }
        bubble->Hide();
    }
}

TEST_F(PuppyWidgets, ANewLineReplacesTheShownOneAtOnceAndWaitingLinesNeverGoByThemselves) {
    puppy->ShowPuppy();
    puppy->ShowPuppyWelcome();
    scene.Run(2);
    ASSERT_FLOAT_EQ(BubbleScale(), 1);
    puppy->ShowPuppyReward();
    EXPECT_FLOAT_EQ(BubbleScale(), 0) << "the old line is gone at once";
    EXPECT_TRUE(bubble->redDot->ActiveSelf());
    scene.Run(0.45f);
    EXPECT_FLOAT_EQ(BubbleScale(), 0);
    scene.Run(0.3f);
    EXPECT_FLOAT_EQ(BubbleScale(), 1);
    scene.Run(5);  // past the first line's own timer: it was stopped with it
    EXPECT_TRUE(BubbleOnScreen());
    scene.Run(60);
    EXPECT_TRUE(BubbleOnScreen()) << "the reward line waits for its tap";

    puppy->ShowPuppyJourneyGuide();
    EXPECT_FALSE(bubble->redDot->ActiveSelf());
    EXPECT_FLOAT_EQ(bubble->bg->sizeDelta().y, 180) << "the guide's line is 30 taller";
    scene.Run(60);
    EXPECT_TRUE(BubbleOnScreen());

    // A tap on the bubble hides it and counts as a tap on the puppy.
    bubble->OnClickChat();
    EXPECT_EQ(taps, 1);
    scene.Run(0.3f);
    EXPECT_FALSE(bubble->IsShown());
    puppy->ShowPuppyTouch();
    EXPECT_FLOAT_EQ(bubble->bg->sizeDelta().y, 150) << "sizes start again from the bubble's own";
}

TEST_F(PuppyWidgets, EachBarkSoundsOnceAndEveryOneShotStateEndsResting) {
    puppy->ShowPuppy();
    engine::SkeletonClip* bark = puppy->puppy->GetSkeletonData()->FindAnimation("bark");
    ASSERT_NE(bark, nullptr);
    puppy->SetState(PuppyState::Bark);
    EXPECT_FALSE(puppy->IsIdle()) << "a barking puppy is busy";
    EXPECT_EQ(Playing(), "bark");
    scene.Run(0.6f);
    EXPECT_EQ(puppy->BarkCount(), 0);
    scene.Run(0.1f);
    EXPECT_EQ(puppy->BarkCount(), 1) << "the bark sounds at 0.66 s";
    scene.Run(1);
    EXPECT_EQ(puppy->State(), PuppyState::Idle2);
    EXPECT_TRUE(puppy->IsIdle());
    EXPECT_EQ(Playing(), "idle2");
    EXPECT_TRUE(bark->timelines.empty()) << "the sound key lives for one play only";

    puppy->SetState(PuppyState::Bark);
    scene.Run(2);
    EXPECT_EQ(puppy->BarkCount(), 2) << "a second bark sounds once, not once per key ever added";

    // Cut short before its sound: the key goes with it and the next bark still sounds once.
    puppy->SetState(PuppyState::Bark);
    scene.Run(0.3f);
    puppy->SetState(PuppyState::Bark);
    scene.Run(2);
    EXPECT_EQ(puppy->BarkCount(), 3);
    EXPECT_TRUE(bark->timelines.empty());

    struct Case {
        PuppyState state;
        const char* animation;
        bool loops;
    };
    for (const Case& c : {Case{PuppyState::Laugh, "laugh", false}, Case{PuppyState::Exciting, "exciting", false},
                          Case{PuppyState::Happy, "happy", false}, Case{PuppyState::Idle, "idle", true},
                          Case{PuppyState::Idle1, "idle1", true}}) {
        puppy->SetState(c.state);
        EXPECT_EQ(Playing(), c.animation);
        scene.Run(1.5f);
        EXPECT_EQ(Playing(), c.loops ? c.animation : "idle2") << c.animation;
        EXPECT_TRUE(puppy->IsIdle()) << c.animation;
    }
    puppy->SetState(PuppyState::None);
    EXPECT_EQ(puppy->State(), PuppyState::None);
    EXPECT_FALSE(puppy->IsIdle());
}

TEST_F(PuppyWidgets, TheRestingLoopIsIdleTwiceThenIdle1) {
    auto data = PuppySkeleton::Puppy();
    const engine::SkeletonClip* idle = data->FindAnimation("idle");
    const engine::SkeletonClip* idle1 = data->FindAnimation("idle1");
    const engine::SkeletonClip* idle2 = data->FindAnimation("idle2");
    ASSERT_TRUE(idle && idle1 && idle2);
    std::vector<std::string> expected = idle->frames;
    expected.insert(expected.end(), idle->frames.begin(), idle->frames.end());
    expected.insert(expected.end(), idle1->frames.begin(), idle1->frames.end());
    EXPECT_EQ(idle2->frames, expected);
    EXPECT_FLOAT_EQ(idle2->duration, 2 * idle->duration + idle1->duration);
    // Every state and every page animation has its frames, all of them the puppy atlas's.
    for (const char* name : {"idle", "idle1", "bark", "laugh", "exciting", "happy", "FinishPageAppear",
                             "FinishPageHappy", "FinishPageIdle", "PageAppear", "PageIdle"}) {
        const engine::SkeletonClip* clip = data->FindAnimation(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->frames.empty()) << name;
        for (const auto& f : clip->frames) EXPECT_EQ(f.rfind("Local/Sprite/Puppy/puppy_", 0), 0u) << f;
    }
    auto paw = PuppySkeleton::Paw();
    for (const char* name : {"FinishPageAppear", "PageAppear", "PageIdle"})
        EXPECT_NE(paw->FindAnimation(name), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(PuppyWidgets, TheDialogWindowOpensWithThePuppyPeekingAndClosesWithItGoingFirst) {
    engine::Node* window = scene.canvasNode->CreateChild("Window");
    window->AddComponent<engine::RectTransform>();
    auto* clips = window->AddComponent<engine::ClipAnimation>();
    ASSERT_TRUE(clips->LoadJson(nlohmann::json::parse(
        R"({"clips": [{"name": "PageShow", "length": 0.4, "tracks": []}, {"name": "PageHide", "length": 0.3, "tracks": []}]})")));
    auto view = [&](const char* name, std::shared_ptr<engine::SkeletonData> data) {
        engine::Node* n = window->CreateChild(name);
        n->AddComponent<engine::RectTransform>();
        auto* v = n->AddComponent<engine::SkeletonView>();
        v->SetSkeletonData(std::move(data));
        for (const auto& [clipName, clip] : v->GetSkeletonData()->animations)
            for (const auto& frame : clip->frames) v->frameSprites[frame] = nullptr;
        return v;
    };
    auto* animation = window->AddComponent<PuppyWindowAnimation>();
    animation->anim = clips;
    animation->puppy = view("Puppy", PuppySkeleton::Puppy());
    animation->puppyPaw = view("Paw", PuppySkeleton::Paw());
    auto playing = [](engine::SkeletonView* v) {
        engine::TrackEntry* e = v->AnimationState().GetCurrent(0);
        return e ? e->AnimationName() : std::string();
    };

    bool shown = false;
    animation->PlayInAnimation([&] { shown = true; });
    EXPECT_TRUE(clips->IsPlaying("PageShow"));
    for (engine::SkeletonView* v : {animation->puppy, animation->puppyPaw}) {
        EXPECT_TRUE(v->GetNode()->ActiveSelf());
        EXPECT_EQ(playing(v), "PageAppear");
        EXPECT_NEAR(v->AnimationState().GetCurrent(0)->TrackTime(), 0.1f, 1e-4) << "posed 0.1 s in, at once";
        EXPECT_FALSE(v->CurrentFrame().empty());
    }
    scene.Run(0.45f);
    EXPECT_FALSE(shown);
    scene.Run(0.1f);
    EXPECT_TRUE(shown) << "the page counts as shown at 0.5 s";
    EXPECT_EQ(playing(animation->puppy), "PageIdle");
    scene.Run(3);
    EXPECT_EQ(playing(animation->puppy), "PageIdle") << "and it stays there";

    bool hidden = false;
    animation->PlayOutAnimation([&] { hidden = true; });
    EXPECT_TRUE(animation->puppy->AnimationState().GetCurrent(0)->Reverse);
    scene.Run(0.25f);
    EXPECT_FALSE(animation->puppy->GetNode()->ActiveSelf()) << "the puppy ducks away first";
    EXPECT_FALSE(animation->puppyPaw->GetNode()->ActiveSelf());
    EXPECT_FALSE(clips->IsPlaying("PageHide"));
    scene.Run(0.3f);
    EXPECT_TRUE(clips->IsPlaying("PageHide")) << "then the window, from 0.5 s";
    EXPECT_FALSE(hidden);
    scene.Run(0.3f);
    EXPECT_TRUE(hidden) << "done at 0.83 s";
}

}  // namespace
}  // namespace game::test
