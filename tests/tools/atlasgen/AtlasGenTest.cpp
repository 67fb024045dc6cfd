/*
 * Runs the atlas generator over a small art tree in a temporary folder, checks the files it
 * leaves, and loads some of them with the engine's own sprite classes. ArtRun writes a good tree
 * when it is built, and a test may then overwrite or remove sources before calling Run. Output
 * goes beside the art under the same root, so a second Run meets the files of the first. The tests
 * of repeatable bytes and of removed sprites depend on that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "tools/atlasgen/AtlasGen.h"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test processes apart. Two of these alive at once in one process
// would share the folder, and the second would wipe the first one's files.
struct ArtRun {
    fs::path root = fs::temp_directory_path() / ("ws_atlasgen_" + std::to_string(::getpid()));
    ArtRun() {
        fs::remove_all(root);
        // The two buttons are one drawing with different FACE values. The dot names no SVG, so it
        // is drawn from dot.svg, the file of its own name.
        Write("art/Icons/atlas.json", R"({"sprites": {
            "btn_green": {"svg": "_btn.svg", "vars": {"FACE": "#86B88F"}, "border": [10, 8, 10, 8]},
            "btn_rose": {"svg": "_btn.svg", "vars": {"FACE": "#E59A8C"}, "border": [10, 8, 10, 8], "pivot": [0.5, 0]},
            "dot": {"scale": 2}}})");
        Write("art/Icons/_btn.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30">
            <rect width="60" height="30" rx="8" fill="{{FACE}}"/></svg>)");
        Write("art/Icons/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
            <circle cx="8" cy="8" r="8" fill="#EDC064"/></svg>)");
        // Lists no sprites at all, yet sky.svg in this folder still becomes one.
        Write("art/Back/atlas.json", R"({"folder": "Local/Sprite/Back", "packed": false})");
        // The svg path is relative to this art folder, so it borrows the button drawing from
        // Icons. The leading Resources/ sends the result to the res tree instead of out.
        Write("art/Start/atlas.json", R"({"folder": "Resources/Sprite/Start", "packed": false,
            "sprites": {"bar": {"svg": "../Icons/_btn.svg", "vars": {"FACE": "#EDC064"}, "border": [10, 8, 10, 8]}}})");
        Write("art/Back/sky.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="70">
            <rect width="40" height="70" fill="#F2F7FA"/></svg>)");
    }
    ~ArtRun() {
        // The error_code form of remove_all reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& rel, const std::string& data) {
        fs::create_directories((root / rel).parent_path());
        engine::Files::WriteAll((root / rel).string(), data);
    }
    // An absent file reads as "<missing>" to tell it from an empty one, since the .png of a packed
    // sprite is present with no bytes in it.
    std::string Read(const std::string& rel) const {
        return engine::Files::ReadAll((root / rel).string(), 64u << 20).value_or("<missing>");
    }
    bool Run(std::string* error = nullptr, tools::AtlasGen::Stats* stats = nullptr) const {
        tools::AtlasGen::Options o;
        o.artRoot = (root / "art").string();
        o.assetsOut = (root / "out").string();
        o.resourcesOut = (root / "res").string();
        return tools::AtlasGen::Run(o, stats, error);
    }
};

}  // namespace

TEST(AtlasGen, PacksVariantsWithBordersAndPivotsAndMakesTheSameBytesTwice) {
    ArtRun run;
    std::string error;
    tools::AtlasGen::Stats stats;
    ASSERT_TRUE(run.Run(&error, &stats)) << error;
    // The five are btn_green, btn_rose and dot, packed in the Icons atlas, and bar and sky, which
    // are loose.
    EXPECT_EQ(stats.sprites, 5);
    EXPECT_EQ(stats.atlases, 1);
    EXPECT_EQ(stats.loose, 2);
    // A built-in sprite keeps its borders where the data folder's sprite loader reads them.
    EXPECT_NE(run.Read("res/Sprite/Start/bar.png"), "<missing>");
    EXPECT_EQ(run.Read("res/Sprite/Start/bar.png.json"), "{\"border\": [10, 8, 10, 8]}\n");
    EXPECT_EQ(run.Read("res/Sprite/Start/bar.png.meta.json"), "<missing>");
    const std::string page = run.Read("out/Local/Atlas/Icons/Icons.spriteatlas");
    const std::string table = run.Read("out/Local/Atlas/Icons/Icons.spriteatlas.meta.json");
    // A packed sprite is a name in its folder that points at its atlas.
    EXPECT_EQ(run.Read("out/Local/Sprite/Icons/btn_green.png"), "");
    EXPECT_EQ(run.Read("out/Local/Sprite/Icons/btn_green.png.meta.json"), "{\"atlas\": \"Icons\"}\n");
    EXPECT_EQ(run.Read("out/Local/Sprite/Icons/_btn.png"), "<missing>") << "files starting with _ are only sources";

    std::string atlasError;
    // Decoding the written bytes shows that the engine can read the page and its table together,
    // not just that the files exist.
    auto atlas = engine::SpriteAtlas::Decode(
        {"Local/Atlas/Icons/Icons.spriteatlas", engine::AssetKind::Atlas, page, table}, &atlasError);
    ASSERT_TRUE(atlas) << atlasError;
    auto green = atlas->GetSprite("btn_green");
    auto rose = atlas->GetSprite("btn_rose");
    auto dot = atlas->GetSprite("dot");
    ASSERT_TRUE(green && rose && dot);
    EXPECT_EQ(green->border, (engine::SpriteBorder{10, 8, 10, 8}));
    EXPECT_EQ(rose->pivot.y, 0);
    // The drawing is 16 wide and its entry asks for scale 2, so the sprite is 32 wide.
    EXPECT_EQ(dot->size().x, 32) << "scaled 2x";
    // The variants are coloured by their own values, read at their centres.
    engine::Color g =
        green->texture->PixelAt(static_cast<int>(green->rect.x + 30), static_cast<int>(green->rect.y + 15));
    engine::Color r = rose->texture->PixelAt(static_cast<int>(rose->rect.x + 30), static_cast<int>(rose->rect.y + 15));
    // 0xB8 is 184, or about 0.72 of full green, where the rose face has 0.60. The red of the rose
    // face is about 0.90 against 0.53, so swapped variants would miss by far more than the 0.02
    // allowed.
    EXPECT_NEAR(g.g, 0xB8 / 255.0f, 0.02f);
    EXPECT_NEAR(r.r, 0xE5 / 255.0f, 0.02f);

    auto loose = engine::SpriteAsset::Decode(
        {"Local/Sprite/Back/sky.png", engine::AssetKind::Sprite, run.Read("out/Local/Sprite/Back/sky.png"), ""});
    ASSERT_TRUE(loose && loose->GetSprite());
    EXPECT_EQ(loose->GetSprite()->size().y, 70);

    // The first run's output is still in place here. The page and table were copied into strings
    // above, so they can be compared after being written again.
    ASSERT_TRUE(run.Run(&error)) << error;
    EXPECT_EQ(run.Read("out/Local/Atlas/Icons/Icons.spriteatlas"), page);
    EXPECT_EQ(run.Read("out/Local/Atlas/Icons/Icons.spriteatlas.meta.json"), table);
}

TEST(AtlasGen, RemovedSpritesLeaveNoFilesBehind) {
    ArtRun run;
    ASSERT_TRUE(run.Run());
    // The file has to go as well as its entry, because an SVG that is not listed still becomes a
    // sprite. _btn.svg can stay, as its underscore makes it a source only.
    fs::remove(run.root / "art/Icons/dot.svg");
    run.Write("art/Icons/atlas.json", R"({"sprites": {}})");
    std::string error;
    ASSERT_TRUE(run.Run(&error)) << error;
    EXPECT_FALSE(fs::exists(run.root / "out/Local/Sprite/Icons/dot.png"));
    EXPECT_FALSE(fs::exists(run.root / "out/Local/Sprite/Icons/btn_rose.png.meta.json"));
    EXPECT_EQ(run.Read("out/Local/Atlas/Icons/Icons.spriteatlas"), "<missing>") << "an atlas with no sprites";
    // Clearing out one folder's old sprites must not touch those of another.
    EXPECT_TRUE(fs::exists(run.root / "out/Local/Sprite/Back/sky.png"));
}

// Each row replaces one file of the good tree, so the error has to come from that file. In the
// border row 9 + 9 is 18, more than the 16 units the dot is wide.
TEST(AtlasGen, BadSourcesFailWithTheFileAndTheReason) {
    struct Case {
        const char* file;
        const char* text;
        const char* why;
    } cases[] = {
        {"art/Icons/dot.svg", "<svg", "dot.svg (dot) is not SVG"},
        {"art/Icons/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "needs a width and height"},
        {"art/Icons/atlas.json", R"({"sprites": {"x": {"svg": "_btn.svg"}}})", "no value for {{FACE}}"},
        {"art/Icons/atlas.json", R"({"sprites": {"x": {"svg": "none.svg"}}})", "x has no SVG file"},
        {"art/Icons/atlas.json", R"({"sprites": {"dot": {"border": [9, 0, 9, 0]}}})", "borders wider"},
        {"art/Icons/atlas.json", "[1]", "is not a JSON object"},
    };
    for (const auto& c : cases) {
        // Built inside the loop so that the damage of one row is gone before the next. The folder
        // is shared, so the old one must be destroyed first.
        ArtRun run;
        run.Write(c.file, c.text);
        std::string error;
        EXPECT_FALSE(run.Run(&error)) << c.file << ": " << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}
