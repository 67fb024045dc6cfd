// The guide's backdrop takes a touch only where it is seen; elsewhere the touch reaches what lies below.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "meta/pages/TransparentImage.h"
#include "tests/engine/ui/UiTestScene.h"

namespace game {
namespace {

using engine::test::UiTestScene;

struct Backdrop {
    UiTestScene ui;
    engine::Image* below = UiTestScene::Img(ui.canvasNode, "Board", {0, 0}, {400, 400});
    TransparentImage* image = nullptr;

    Backdrop() {
        engine::RectTransform* rect = UiTestScene::Rect(ui.canvasNode, "Backdrop", {0, 0}, {400, 400});
        image = rect->GetNode()->AddComponent<TransparentImage>();
        // A 2 x 1 picture: its left half clear, its right half opaque.
        auto texture = std::make_shared<engine::Texture>(2, 1);
        auto& px = texture->Pixels();
        for (int i : {0, 1, 2}) px[static_cast<size_t>(i)] = px[static_cast<size_t>(4 + i)] = 255;
        px[3] = 0;
        px[7] = 255;
        image->sprite = engine::Sprite::Create(texture);
        ui.Ui().RunLayout();
    }
    std::string TopAt(engine::Vec2 canvasPoint) {
        auto hits = ui.HitsAt(ui.ScreenOf(canvasPoint));
        return hits.empty() ? std::string() : hits.front();
    }
};

TEST(TransparentImage, TakesTouchesWhereItIsSeenAndLetsTheRestThrough) {
    Backdrop b;
    EXPECT_EQ(b.TopAt({100, 0}), "Backdrop");  // the opaque half
    EXPECT_EQ(b.TopAt({-100, 0}), "Board");    // the clear half passes the touch down
    // A backdrop faded out, switched off or hidden takes nothing.
    b.image->color.a = 0.05f;
    EXPECT_EQ(b.TopAt({100, 0}), "Board");
    b.image->color.a = 1;
    b.image->SetEnabled(false);
    EXPECT_EQ(b.TopAt({100, 0}), "Board");
    b.image->SetEnabled(true);
    b.image->GetNode()->SetActive(false);
    EXPECT_EQ(b.TopAt({100, 0}), "Board");
    // Without a picture the whole rectangle is seen.
    b.image->GetNode()->SetActive(true);
    b.image->sprite = nullptr;
    EXPECT_EQ(b.TopAt({-100, 0}), "Backdrop");
    EXPECT_EQ(b.TopAt({300, 0}), "");
}

}  // namespace
}  // namespace game
