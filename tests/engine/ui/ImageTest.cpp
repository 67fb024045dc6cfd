/*
 * Checks the geometry that Image generates, by asking for its mesh and comparing triangle counts
 * or vertex positions with figures worked out by hand. The rectangles are centred on their pivot,
 * so 200 x 100 spans -100..100 by -50..50 in mesh coordinates, with y growing upwards. Repeated
 * GetMesh calls on one image, after a property, a size or a modifier has changed, check that the
 * mesh is rebuilt and not reused.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

// Bounds of a mesh's vertices.
Rect Bounds(const Mesh& m) {
    // The limits start inverted so that the first vertex replaces both. A mesh with no vertices
    // would come back with a width and height of about -2e30, so the caller must rule out an empty
    // mesh first.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vertex& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::shared_ptr<Sprite> Plain(int w, int h) {
    auto tex = std::make_shared<Texture>(w, h);
    return Sprite::Create(tex);
}

TEST(ImageMesh, FillKindsCoverThePartTheAmountSays) {
    // A quarter of the 200 width is 50: x runs -100..-50 from the left and 50..100 from the right.
    // Half of the height from the top is y 0..50. An amount of 1.7 must give the same rectangle as
    // 1.
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expect;  // of a 200 x 100 rect centred on the pivot
        size_t triangles;
    } cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, Image::Left, 0.25f, {-100, -50, 50, 100}, 2},
        {"horizontal from the right", Image::FillMethod::Horizontal, Image::Right, 0.25f, {50, -50, 50, 100}, 2},
        {"vertical from the top", Image::FillMethod::Vertical, Image::Top, 0.5f, {-100, 0, 200, 50}, 2},
        {"nothing at zero", Image::FillMethod::Horizontal, Image::Left, 0, {}, 0},
        {"clamped above one", Image::FillMethod::Vertical, Image::Bottom, 1.7f, {-100, -50, 200, 100}, 2},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        Image* img = UiTestScene::Img(ui.canvasNode, "I", {0, 0}, {200, 100});
        img->sprite = Plain(8, 8);
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        const Mesh& m = img->GetMesh();
        EXPECT_EQ(m.indices.size() / 3, c.triangles) << c.name;
        if (c.triangles) {
            EXPECT_EQ(Bounds(m), c.expect) << c.name;
        }
    }
    // Radial: a quarter from the top, clockwise, lies in the upper-right quadrant.
    UiTestScene ui;
    Image* img = UiTestScene::Img(ui.canvasNode, "R", {0, 0}, {200, 200});
    img->sprite = Plain(8, 8);
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    // Origin 2 is the top here, and 0.25 of 360 degrees is a 90 degree sweep, so the wedge spans
    // 0..100 on both axes.
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    Rect r = Bounds(img->GetMesh());
    EXPECT_NEAR(r.xMin(), 0, 1e-3);
    EXPECT_NEAR(r.yMin(), 0, 1e-3);
    EXPECT_NEAR(r.xMax(), 100, 1e-3);
    EXPECT_NEAR(r.yMax(), 100, 1e-3);
    // Changing the amount rebuilds the mesh without anything else being told.
    img->fillAmount = 1;
    EXPECT_NEAR(Bounds(img->GetMesh()).xMin(), -100, 1e-3);
}

TEST(ImageMesh, QuarterFansTurnAboutTheirOriginCorner) {
    // 200 x 200 centred on the pivot; a quarter of the quarter ends 82.84 units along the far edge.
    constexpr float k = 82.8427f;
    struct Case {
        const char* name;
        int origin;
        bool clockwise;
        float amount;
        Rect expect;
    } cases[] = {
        {"bottom-left clockwise starts up the left edge", 0, true, 0.25f, {-100, -100, k, 200}},
        {"bottom-left counter-clockwise starts along the bottom", 0, false, 0.25f, {-100, -100, 200, k}},
        {"top-right clockwise starts down the right edge", 2, true, 0.25f, {100 - k, -100, k, 200}},
        {"top-left counter-clockwise starts down the left edge", 1, false, 0.25f, {-100, -100, k, 200}},
        {"whole", 3, true, 1, {-100, -100, 200, 200}},
    };
    for (const Case& c : cases) {
        UiTestScene ui;
        Image* img = UiTestScene::Img(ui.canvasNode, "Q", {0, 0}, {200, 200});
        img->sprite = Plain(8, 8);
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial90;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        Rect r = Bounds(img->GetMesh());
        EXPECT_NEAR(r.xMin(), c.expect.xMin(), 1e-2) << c.name;
        EXPECT_NEAR(r.yMin(), c.expect.yMin(), 1e-2) << c.name;
        EXPECT_NEAR(r.xMax(), c.expect.xMax(), 1e-2) << c.name;
        EXPECT_NEAR(r.yMax(), c.expect.yMax(), 1e-2) << c.name;
    }
}

TEST(ImageMesh, SlicedKeepsBordersAndSimpleKeepsAspectOnRequest) {
    UiTestScene ui;
    Image* img = UiTestScene::Img(ui.canvasNode, "S", {0, 0}, {300, 90});
    img->sprite = Sprite::Create(std::make_shared<Texture>(30, 30), {}, {10, 10, 10, 10});
    img->type = Image::Type::Sliced;
    // Borders of 10 cut the 30 x 30 sprite into 3 x 3 patches, one quad of 6 indices each; without
    // the centre 8 remain.
    EXPECT_EQ(img->GetMesh().indices.size() / 6, 9u);
    img->fillCenter = false;
    EXPECT_EQ(img->GetMesh().indices.size() / 6, 8u);
    // Borders wider than the rectangle shrink instead of overlapping.
    img->rectTransform()->SetSizeDelta({10, 90});
    for (const Vertex& v : img->GetMesh().vertices) EXPECT_LE(std::fabs(v.position.x), 5 + 1e-3);
    img->type = Image::Type::Simple;
    img->preserveAspect = true;
    img->rectTransform()->SetSizeDelta({300, 90});
    // The square sprite is limited by the height of 90, which leaves a centred 90 x 90 box in the
    // 300 wide rectangle.
    EXPECT_EQ(Bounds(img->GetMesh()), (Rect{-45, -45, 90, 90}));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), Vec2(30, 30));
}

class Lift : public MeshModifier {
    ENGINE_COMPONENT(Lift)
public:
    float dy = 10;
    void ModifyMesh(Mesh& mesh) override {
        for (Vertex& v : mesh.vertices) v.position.y += dy;
    }
};

TEST(ImageMesh, MeshModifiersRewriteTheTrianglesAndDropOutWhenDisabled) {
    UiTestScene ui;
    Image* img = UiTestScene::Img(ui.canvasNode, "M", {0, 0}, {100, 100});
    EXPECT_EQ(Bounds(img->GetMesh()).yMin(), -50);
    Lift* lift = img->GetNode()->AddComponent<Lift>();
    EXPECT_EQ(Bounds(img->GetMesh()).yMin(), -40);
    lift->dy = 20;
    // dy is a plain field, so the change has to be reported by hand. The expected -30 is -50 + 20,
    // not -40 + 20: the modifier must run on freshly generated vertices, not on those it has
    // already shifted.
    lift->SetGraphicDirty();
    EXPECT_EQ(Bounds(img->GetMesh()).yMin(), -30);
    lift->SetEnabled(false);
    EXPECT_EQ(Bounds(img->GetMesh()).yMin(), -50);
}

}  // namespace
}  // namespace engine
