// Views of the play screens on their shipped templates, away from a level: the coin and chrysalis icons of
// the letter boxes, the found-line pulse effect over two tiles, and the empty grid view.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "play/effects/LineViewAnimPfx.h"
#include "play/model/BaseData.h"
#include "play/model/LetterData.h"
#include "play/views/BoxItem.h"
#include "play/views/GridView.h"
#include "play/views/LetterView.h"
#include "play/views/LineView.h"
#include "tests/support/EffectStage.h"
#include "ui/shell/GameViewFactory.h"

namespace game {
namespace {

struct PlayViewsTest : ::testing::Test {
    engine::Player player;
    std::unique_ptr<test::EffectStage> stage;
    engine::Node* layer = nullptr;

    void SetUp() override {
        stage = std::make_unique<test::EffectStage>(player);
        layer = stage->canvas->CreateChild("Layer");
        layer->AddComponent<engine::RectTransform>()->Stretch();
    }
    void TearDown() override { stage.reset(); }
    template <class T>
    T* Make(const std::string& path) {
        engine::Node* node = GameViewFactory::CreateInstance(path, layer);
        return node ? node->GetComponent<T>() : nullptr;
    }
};

// An icon takes the word line's font size over 50 as its scale; a coin fades in over 0.5 s at once, a
// chrysalis waits at alpha 0 for Show, which plays once; a found box shows no icon.
TEST_F(PlayViewsTest, BoxIconsScaleWithTheFontAndFadeInByKind) {
    struct Case {
        CollectItemType kind;
        bool found;
        bool coin, chrysalis;
        float alphaBeforeShow;
    } cases[] = {{CollectItemType::Bonus, false, true, false, 1},
                 {CollectItemType::Chrysalis, false, false, true, 0},
                 {CollectItemType::Chrysalis, true, false, false, 0}};
    for (const Case& c : cases) {
        auto* icon = Make<BoxItem>("Local/UI/CommonPlay/Prefab/BoxItem.prefab");
        ASSERT_NE(icon, nullptr);
        BaseData box;
        box.Init(0, 1, u'A');
        box.UpdateItemType(c.kind);
        box.IsFind = c.found;
        icon->Init(&box, 100);
        EXPECT_EQ(icon->GetNode()->LocalScale(), (engine::Vec3{2, 2, 2}));
        EXPECT_EQ(icon->coin->ActiveSelf(), c.coin);
        EXPECT_EQ(icon->chrysalis->ActiveSelf(), c.chrysalis);
        EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 0);
        stage->Frames(32);  // past 0.5 s
        EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, c.alphaBeforeShow) << static_cast<int>(c.kind);
        icon->Show();
        stage->Frames(15);
        if (c.kind == CollectItemType::Chrysalis) {
            EXPECT_GT(icon->canvasGroup->alpha, 0.1f);
            EXPECT_LT(icon->canvasGroup->alpha, 1);
        }
        stage->Frames(20);
        EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 1);
        icon->Show();  // once only: no second fade
        EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 1);
        icon->GetNode()->Destroy();
        stage->Frame();
    }
}

// The found-line pulse between two tiles of line size 90: the outer line from 1.1 to 1.2 of it in half the
// duration, the inner from 1 to 1.1333 in the whole; the plain line and half opacity only for an extra
// word; the fade starts half-way.
TEST_F(PlayViewsTest, TheFoundLinePulseSwellsItsLinesAndFadesAnExtraWordFromHalf) {
    LetterData letters[2];
    LetterView* tiles[2];
    for (int i = 0; i < 2; ++i) {
        letters[i].SetLetter(u'A', i);
        tiles[i] = Make<LetterView>("Local/UI/CommonPlay/Prefab/LetterView.prefab");
        ASSERT_NE(tiles[i], nullptr);
        tiles[i]->SetInfo(138, {i * 300.0f - 150, 0}, &letters[i]);
    }
    stage->Frame();
    const float size = tiles[0]->LineSize();
    ASSERT_FLOAT_EQ(size, 90);
    for (bool extra : {false, true}) {
        auto arg = std::make_shared<LineViewAnimPfx::LineViewAnimArg>(tiles[0], tiles[1]);
        arg->Color = {0.2f, 0.6f, 1, 1};
        arg->IsExtra = extra;
        PfxInfo info(PfxType::LineViewAnim);
        info.Parent = layer;
        info.arg1 = std::shared_ptr<PageArg>(arg);
        info.Duration = 0.5f;
        auto* pulse = dynamic_cast<LineViewAnimPfx*>(stage->pfx->CreatePfx(info));
        ASSERT_NE(pulse, nullptr);
        pulse->OnEnter(info);
        EXPECT_FLOAT_EQ(pulse->outLineView->LineWidth(), size * 1.1f);
        EXPECT_FLOAT_EQ(pulse->inLineView->LineWidth(), size);
        EXPECT_FLOAT_EQ(pulse->normalLineView->LineWidth(), size);
        EXPECT_EQ(pulse->normalLineView->GetNode()->ActiveSelf(), extra);
        for (LineView* line : {pulse->inLineView, pulse->outLineView, pulse->normalLineView}) {
            EXPECT_TRUE(line->IsComplete());
            EXPECT_EQ(line->LineColor(), arg->Color);
            const engine::Vec2 from = pulse->GetNode()->InverseTransformPoint(tiles[0]->GetNode()->Position().xy());
            EXPECT_NEAR(line->GetStartPos().x, from.x, 0.01f);
            EXPECT_NEAR(line->GetStartPos().y, from.y, 0.01f);
        }
        const float start = extra ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(pulse->canvasGroup->alpha, start);
        stage->Frames(14);  // 0.23 s: the outer line nearly done, the fade not begun
        EXPECT_GT(pulse->outLineView->LineWidth(), size * 1.15f);
        EXPECT_FLOAT_EQ(pulse->canvasGroup->alpha, start);
        stage->Frames(18);  // 0.53 s
        EXPECT_FLOAT_EQ(pulse->outLineView->LineWidth(), size * 1.2f);
        EXPECT_NEAR(pulse->inLineView->LineWidth(), size * 1.1333333f, 1e-3f);
        EXPECT_GT(pulse->canvasGroup->alpha, 0);
        EXPECT_LT(pulse->canvasGroup->alpha, start);
        stage->Frames(15);  // 0.78 s
        EXPECT_FLOAT_EQ(pulse->canvasGroup->alpha, 0);
        stage->pfx->RecyclePfx(info);
        stage->Frame();
    }
}

// Without both tiles the pulse does nothing.
TEST_F(PlayViewsTest, ThePulseWithoutItsTilesDoesNothing) {
    PfxInfo info(PfxType::LineViewAnim);
    info.arg1 = std::string("not a line");
    auto* pulse = dynamic_cast<LineViewAnimPfx*>(stage->pfx->CreatePfx(info));
    ASSERT_NE(pulse, nullptr);
    const float before = pulse->outLineView->LineWidth();
    pulse->OnEnter(info);
    info.arg1 = std::shared_ptr<PageArg>(std::make_shared<LineViewAnimPfx::LineViewAnimArg>(nullptr, nullptr));
    pulse->OnEnter(info);
    EXPECT_FLOAT_EQ(pulse->outLineView->LineWidth(), before);
    stage->pfx->RecyclePfx(info);
}

TEST_F(PlayViewsTest, AGridViewIsMadeByItsClassNameAndAddsNothing) {
    auto made = engine::ComponentFactory::Create("GridView");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<GridView*>(made.get()), nullptr);
    engine::Node* node = layer->CreateChild("Grid");
    node->AddComponent<GridView>();
    stage->Frames(2);
    EXPECT_EQ(node->ChildCount(), 0u);
}

}  // namespace
}  // namespace game
