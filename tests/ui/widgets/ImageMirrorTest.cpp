// The image mirror: halves and quarters of simple images, the sliced squeeze, tiles flipped in turn.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/ui/PageTestScene.h"
#include "ui/widgets/ImageMirror.h"

namespace game::test {
namespace {

using engine::Vertex;
using Mode = ImageMirror::MirrorModeType;

// The tests feed small vertex lists to the mirror's Transform, or draw through the image and read
// its mesh, and compare the result with sums done by hand. The picture is 200 × 100 around its own
// centre, so x runs from -100 to 100 and y from -50 to 50, and mirroring an axis just negates it.
// Transform rewrites the list in place and returns false when it leaves the mesh to the image.
// Image type, sprite and mode are set on the fields before the call, because the result depends on
// all three.
struct Mirror : ::testing::Test {
    PageTestScene scene;
    engine::Image* image = nullptr;
    ImageMirror* mirror = nullptr;
    void SetUp() override {
        engine::Node* n = scene.canvasNode->CreateChild("Picture");
        n->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        image = n->AddComponent<engine::Image>();
        mirror = n->AddComponent<ImageMirror>();
    }
    // The texture coordinates may be left out because only the tile test looks at them.
    static Vertex V(float x, float y, float u = 0, float v = 0) {
        return Vertex{{x, y}, {u, v}, engine::Color::White()};
    }
    std::shared_ptr<engine::Sprite> SpriteOf(int w, int h, engine::SpriteBorder border = {}) {
        auto texture = std::make_shared<engine::Texture>(w, h);
        return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, border);
    }
};

TEST_F(Mirror, HorizontalSqueezesIntoTheLeftHalfAndCopiesAcrossTheCentre) {
    mirror->mirrorMode = Mode::Horizontal;
    // The squeeze takes x to (x - 100) / 2, so 100 lands on 0 and -100 stays. The copies are
    // appended in the same order, which makes entry i + 3 the mirror image of entry i: entry 1 at
    // -100 gives entry 4 at 100.
    std::vector<Vertex> list = {V(100, 0), V(-100, 0), V(-100, 50)};
    ASSERT_TRUE(mirror->Transform(list));
    ASSERT_EQ(list.size(), 6u);
    EXPECT_FLOAT_EQ(list[0].position.x, 0);
    EXPECT_FLOAT_EQ(list[3].position.x, 0);
    EXPECT_FLOAT_EQ(list[1].position.x, -100);
    EXPECT_FLOAT_EQ(list[4].position.x, 100);

    mirror->mirrorMode = Mode::HorizontalInverse;
    // The inverse mode turns the copy over on both axes: the corner (-100, 50) comes back as (100,
    // -50), where plain Horizontal would have kept y at 50.
    list = {V(-100, 50), V(0, 0), V(-50, 0)};
    ASSERT_TRUE(mirror->Transform(list));
    EXPECT_FLOAT_EQ(list[3].position.x, 100);
    EXPECT_FLOAT_EQ(list[3].position.y, -50);
}

TEST_F(Mirror, VerticalFillsTheUpperHalfAndAQuarterMakesFourCopies) {
    mirror->mirrorMode = Mode::Vertical;
    std::vector<Vertex> list = {V(0, -50), V(0, 50), V(50, 50)};
    ASSERT_TRUE(mirror->Transform(list));
    EXPECT_FLOAT_EQ(list[0].position.y, 0);   // the bottom edge moves up to the centre
    EXPECT_FLOAT_EQ(list[1].position.y, 50);  // the top edge stays
    EXPECT_FLOAT_EQ(list[4].position.y, -50);

    mirror->mirrorMode = Mode::Quarter;
    image->GetMesh();  // two triangles: six entries
    // Quarter mirrors on both axes, so the list grows fourfold: 6 entries become 24. The positions
    // do not matter here, only the count.
    list.assign(6, V(0, 0));
    ASSERT_TRUE(mirror->Transform(list));
    EXPECT_EQ(list.size(), 24u);
    // Drawn through the image: the mesh holds the four copies.
    mirror->SetMirrorMode(Mode::Horizontal);
    // The field already holds Quarter from the direct assignment above. Going by way of Horizontal
    // makes this call a real change of mode before the mesh is read again.
    mirror->SetMirrorMode(Mode::Quarter);
    EXPECT_EQ(image->GetMesh().indices.size(), 24u);
}

TEST_F(Mirror, SlicedImagesSqueezeKeepTheirBordersAndDropFlatTriangles) {
    image->type = engine::Image::Type::Sliced;
    image->sprite = SpriteOf(40, 40, {10, 10, 10, 10});
    mirror->mirrorMode = Mode::Horizontal;
    const engine::Mesh& mesh = image->GetMesh();
    for (const Vertex& v : mesh.vertices) EXPECT_LE(v.position.x, 100.0f + 1e-4f);
    // No triangle with two equal corners survives.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]].position;
        const auto& b = mesh.vertices[mesh.indices[i + 1]].position;
        EXPECT_FALSE(a.x == b.x && a.y == b.y);
    }
    // Squeezing and mirroring together must still fill the whole rectangle, so the outermost
    // vertices are back at its left and right edges.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(minX, -100);
    EXPECT_FLOAT_EQ(maxX, 100);
}

TEST_F(Mirror, TilesFlipInTurnAndTheInverseModesLeaveTilesAlone) {
    image->type = engine::Image::Type::Tiled;
    image->sprite = SpriteOf(50, 50);  // 50 x 50 units a tile at 100 pixels a unit
    mirror->mirrorMode = Mode::Horizontal;
    // Tiles are told apart by column from the left edge: -100 to -50 is column 0 and -50 to 0 is
    // column 1. Odd columns get u turned round, 0 to 1 and 1 to 0. Entries 1 and 3 are the same
    // point seen from both tiles, and both end with u = 1, so the picture meets itself at the
    // seam. No vertices are added.
    std::vector<Vertex> list = {V(-100, -50, 0, 0), V(-50, -50, 1, 0), V(-50, 0, 1, 1),  // column 0
                                V(-50, -50, 0, 0),  V(0, -50, 1, 0),   V(0, 0, 1, 1)};   // column 1
    ASSERT_TRUE(mirror->Transform(list));
    EXPECT_FLOAT_EQ(list[0].uv.x, 0);
    EXPECT_FLOAT_EQ(list[3].uv.x, 1);
    EXPECT_FLOAT_EQ(list[4].uv.x, 0);
    EXPECT_EQ(list.size(), 6u);
    mirror->mirrorMode = Mode::HorizontalInverse;
    EXPECT_FALSE(mirror->Transform(list));
}

TEST_F(Mirror, PreferredSizeDoublesOnMirroredAxesAndFilledImagesKeepTheirMesh) {
    image->sprite = SpriteOf(80, 60);
    mirror->mirrorMode = Mode::Horizontal;
    // Each half shows the whole sprite, so a mirrored axis needs twice its size: 80 becomes 160
    // while the height stays 60. The inverse mode keeps 80, and Quarter doubles both axes to 160 ×
    // 120.
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), 160);
    EXPECT_FLOAT_EQ(mirror->preferredHeight(), 60);
    mirror->mirrorMode = Mode::HorizontalInverse;
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), 80);
    mirror->mirrorMode = Mode::Quarter;
    mirror->SetNativeSize();
    EXPECT_EQ(image->GetNode()->GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{160, 120}));
    image->type = engine::Image::Type::Filled;
    std::vector<Vertex> list = {V(0, 0), V(1, 0), V(1, 1)};
    EXPECT_FALSE(mirror->Transform(list));
}

}  // namespace
}  // namespace game::test
