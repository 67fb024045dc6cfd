#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

// A 4 x 4 sprite: a red 1-pixel border around a transparent middle; nine-sliced with 1-pixel borders.
std::shared_ptr<Sprite> FrameSprite() {
    auto tex = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            tex->SetPixel(x, y, edge ? Color{1, 0, 0, 1} : Color{0, 0, 0, 0});
        }
    return Sprite::Create(tex, {}, {1, 1, 1, 1});
}

bool Near(Color a, Color b, float eps = 0.03f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}

TEST(SoftwareRenderer, DrawsImagesWhereTheLayoutPutsThem) {
    UiTestScene ui(108, 192);  // a tenth of the reference: canvas units / 10 = pixels
    ui.Ui().RunLayout();
    Image* blue = UiTestScene::Img(ui.canvasNode, "Blue", {0, 0}, {400, 400}, {0, 0, 1, 1});
    auto* rt = blue->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({100, 200});  // pixels 10..50 x 20..60
    Image* frame = UiTestScene::Img(ui.canvasNode, "Frame", {0, 0}, {400, 400});
    frame->sprite = FrameSprite();
    frame->type = Image::Type::Sliced;
    frame->pixelsPerUnitMultiplier = 0.1f;  // borders 10 units = 1 pixel on this screen
    frame->rectTransform()->SetAnchors({1, 1}, {1, 1});
    frame->rectTransform()->SetPivot({1, 1});
    frame->rectTransform()->SetAnchoredPosition({0, 0});  // pixels 68..108 x 152..192

    auto sw = SdlRenderer::Software(108, 192);
    ASSERT_TRUE(sw);
    ui.Ui().Collect();
    ui.Ui().Render(*sw);
    EXPECT_TRUE(Near(sw->ReadPixel(30, 40), {0, 0, 1, 1}));
    EXPECT_FALSE(Near(sw->ReadPixel(5, 40), {0, 0, 1, 1}));
    // Sliced: the border stays one pixel wide at any size, the middle shows the background.
    EXPECT_TRUE(Near(sw->ReadPixel(68, 170), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(sw->ReadPixel(88, 152), {1, 0, 0, 1}));
    EXPECT_FALSE(Near(sw->ReadPixel(88, 170), {1, 0, 0, 1}));

    auto file = std::filesystem::temp_directory_path() / "ws_ui_sw_test.png";
    ASSERT_TRUE(sw->SavePng(file.string()));
    auto back = Texture::LoadFile(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 108);
    EXPECT_TRUE(Near(back->PixelAt(30, 40), {0, 0, 1, 1}));
    std::filesystem::remove(file);
}

// A texture red on its left half and green on its right, on an image turned a quarter: the halves come out
// one above the other (a rectangle drawn as a plain copy would keep them side by side).
TEST(SoftwareRenderer, AnImageTurnedAQuarterShowsItsTextureTurned) {
    UiTestScene ui(108, 192);
    auto tex = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tex->SetPixel(x, y, x < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    Image* img = UiTestScene::Img(ui.canvasNode, "Turned", {0, 0}, {600, 600});
    img->sprite = Sprite::Create(tex, {}, {0, 0, 0, 0});
    img->GetNode()->SetLocalRotationZ(90);
    auto sw = SdlRenderer::Software(108, 192);
    ui.Ui().Collect();
    ui.Ui().Render(*sw);
    // Centre (54, 96), 60 px square: sample 15 px from the centre on each side.
    const Color top = sw->ReadPixel(54, 81), bottom = sw->ReadPixel(54, 111);
    const Color left = sw->ReadPixel(39, 96), right = sw->ReadPixel(69, 96);
    EXPECT_TRUE(Near(top, {1, 0, 0, 1}) || Near(top, {0, 1, 0, 1}));
    EXPECT_FALSE(Near(top, bottom)) << "the halves lie one above the other";
    EXPECT_TRUE(Near(left, right)) << "across the turned texture the colour stays";
}

TEST(SoftwareRenderer, MaskClipsAndAlphaMultiplies) {
    UiTestScene ui(108, 192);
    Image* view = UiTestScene::Img(ui.canvasNode, "View", {0, 0}, {200, 200}, {0, 0, 0, 0});
    view->GetNode()->AddComponent<RectMask2D>();
    Image* big = UiTestScene::Img(view->GetNode(), "Big", {0, 0}, {1000, 1000}, {0, 1, 0, 1});
    view->GetNode()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto sw = SdlRenderer::Software(108, 192);
    ui.Ui().Collect();
    ui.Ui().Render(*sw);
    Color inside = sw->ReadPixel(54, 96), outside = sw->ReadPixel(54 + 15, 96);
    Color bg = ui.Ui().clearColor;
    EXPECT_NEAR(inside.g, 0.5f * 1 + 0.5f * bg.g, 0.03f);
    EXPECT_TRUE(Near(outside, bg));
    (void)big;
}

TEST(NullRenderer, CountsWithoutPixels) {
    UiTestScene ui;
    for (int i = 0; i < 3; ++i) UiTestScene::Img(ui.canvasNode, "I" + std::to_string(i), {0, 0}, {10, 10});
    NullRenderer null(1080, 1920);
    ui.Ui().Collect();
    ui.Ui().Render(null);
    EXPECT_EQ(null.Stats().drawCalls, 3);
    EXPECT_EQ(null.Stats().triangles, 6);
    EXPECT_FALSE(null.SavePng("/tmp/never.png"));
}

}  // namespace
}  // namespace engine
