/*
 * Checks templates, the JSON descriptions from which trees of UI nodes are built. The tests follow
 * a template through parsing, instantiation under a canvas, layout, saving and loading again, and
 * finally rendering and a tap on a button. Structural mistakes are refused by the parser with a
 * reason, while unknown components and unusable fields are logged during the build and the rest is
 * still made. Layout values are settled only after a frame has run, so tests that depend on them
 * run one first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/io/Files.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHostBridge.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

const std::string kFixtures = std::string(WS_SOURCE_DIR) + "/tests/fixtures/ui";

// Sprite paths in the templates resolve against a root shared by the whole process, so it is set
// before each test and put back after it.
struct TemplateFixture : ::testing::Test {
    test::UiTestScene ui;
    void SetUp() override {
        Template::InstallAssetSupport();
        Sprite::SetRoot(kFixtures);
    }
    void TearDown() override { Sprite::SetRoot(""); }
    std::shared_ptr<Template> Demo() {
        auto text = Files::ReadAll(kFixtures + "/demo.json");
        // EXPECT is used because the fatal ASSERT forms return without a value, which a function
        // with a result does not allow. A missing file then fails again at the parse, and the
        // caller gets a null pointer.
        EXPECT_TRUE(text);
        std::string error;
        auto t = Template::Parse(text.value_or(""), "demo.json", &error);
        EXPECT_TRUE(t) << error;
        return t;
    }
};

TEST_F(TemplateFixture, InstantiatesNodesRectsComponentsAndReferences) {
    // Capturing starts before the build, so that an error logged while making the nodes is seen.
    LogCapture logs;
    Node* demo = Demo()->Instantiate(ui.canvasNode);
    ASSERT_TRUE(demo);
    EXPECT_TRUE(logs.Errors().empty()) << (logs.Errors().empty() ? "" : logs.Errors().front());
    EXPECT_EQ(demo->Parent(), ui.canvasNode);
    Node* content = demo->Find("Scroll View/Content");
    ASSERT_TRUE(content);
    auto* scroll = demo->Find("Scroll View")->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->content, content->GetComponent<RectTransform>());  // a reference inside the template
    EXPECT_FALSE(scroll->horizontal);
    auto* button = demo->Find("Play Button")->GetComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->targetGraphic, demo->Find("Play Button")->GetComponent<Image>());
    EXPECT_FALSE(demo->Find("Hidden")->ActiveSelf());
    auto* header = demo->Find("Header")->GetComponent<Canvas>();
    EXPECT_TRUE(header->overrideSorting);
    EXPECT_EQ(header->sortingOrder, 10);
    auto* img = demo->Find("Header")->GetComponent<Image>();
    ASSERT_TRUE(img->sprite);
    EXPECT_EQ(img->sprite->border.left, 8);  // from the sprite's settings file
    EXPECT_EQ(img->type, Image::Type::Sliced);
    // Rect fields: anchored to the top, 80 narrower than the canvas.
    auto* hrt = demo->Find("Header")->GetComponent<RectTransform>();
    // The canvas is 1080 wide: 1080 - 80 = 1000.
    EXPECT_NEAR(hrt->rect().width, 1000, 1e-2);
    EXPECT_EQ(hrt->anchoredPosition(), Vec2(0, -60));

    // The layout pass stacks the rows and the fitter sizes the content to them.
    ui.player.RunFrame(1.0f / 60);
    auto* crt = content->GetComponent<RectTransform>();
    auto* row1 = demo->Find("Scroll View/Content/Row 1")->GetComponent<RectTransform>();
    auto* row2 = demo->Find("Scroll View/Content/Row 2")->GetComponent<RectTransform>();
    // The rows are 80 narrower than the 860 of the content.
    EXPECT_NEAR(row1->rect().width, 860 - 80, 0.5);
    float rowH = row1->rect().height;
    EXPECT_NEAR(rowH, demo->Find("Scroll View/Content/Row 1")->GetComponent<Text>()->preferredHeight(), 0.5);
    // Each row sits one row height and a gap of 20 below the one before. The sign is negative
    // because y grows upwards.
    EXPECT_NEAR(row2->anchoredPosition().y - row1->anchoredPosition().y, -(rowH + 20), 0.5);
    float rows = 0;
    for (int i = 1; i <= 8; ++i)
        rows +=
            demo->Find("Scroll View/Content/Row " + std::to_string(i))->GetComponent<RectTransform>()->rect().height;
    // Eight rows have seven gaps between them, so the height is 80 + 140 plus the rows. Heights
    // are summed as measured because they depend on the text.
    EXPECT_NEAR(crt->rect().height, 80 + rows + 7 * 20, 1.0);
}

TEST_F(TemplateFixture, SaveAndLoadAgainGivesTheSameTree) {
    Node* demo = Demo()->Instantiate(ui.canvasNode);
    // Layout changes the rectangles, so the original is laid out before it is saved, and the copy
    // gets its own frame before the two are compared.
    ui.player.RunFrame(1.0f / 60);
    Json saved = Template::Save(demo);
    std::string error;
    auto again = Template::Parse(saved.dump(), "saved", &error);
    ASSERT_TRUE(again) << error;
    Node* copy = again->Instantiate(ui.canvasNode);
    ui.player.RunFrame(1.0f / 60);
    // The copy's references point into the copy, not at the original.
    auto* scroll = copy->Find("Scroll View")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content, copy->Find("Scroll View/Content")->GetComponent<RectTransform>());
    // Compares the saved forms, which covers fields and children alike without a comparison
    // written for each component.
    EXPECT_TRUE(Template::Save(copy) == Template::Save(demo)) << "the copy differs from the original";
    // A reference is saved as a path from the template's root, with the root's own name left out,
    // and a component type. That is what lets it resolve inside a copy.
    EXPECT_TRUE(saved["root"]["children"][1]["components"][2]["fields"]["content"] ==
                (Json{{"node", "Scroll View/Content"}, {"component", "RectTransform"}}));
}

// Every registered component kind, each field set away from its default: saving what was loaded must give
// back every field as it was read (a field the save drops or changes fails here).
TEST_F(TemplateFixture, EveryComponentKindSavesWhatItLoaded) {
    const std::string file = std::string(WS_SOURCE_DIR) + "/tests/fixtures/templates/every_component.json";
    auto text = Files::ReadAll(file);
    ASSERT_TRUE(text);
    std::string error;
    auto t = Template::Parse(*text, "every_component.json", &error);
    ASSERT_TRUE(t) << error;
    LogCapture logs;
    Node* root = t->Instantiate(ui.canvasNode);
    ASSERT_TRUE(root);
    EXPECT_TRUE(logs.Errors().empty()) << (logs.Errors().empty() ? "" : logs.Errors().front());
    Json saved = Template::Save(root);

    // Filled with the component types that had, in at least one instance, exactly the fields that
    // the save writes.
    std::set<std::string> coveredExactly;
    // A std::function because the closure calls itself by name for the children. An ASSERT in it
    // leaves only the current call, so the comparison of other nodes goes on.
    std::function<void(const Json&, const Json&, const std::string&)> compare = [&](const Json& in, const Json& out,
                                                                                    const std::string& where) {
        // The two branches differ in value category, so the result is a temporary Json; binding it
        // to a const reference keeps it alive to the end of the scope.
        const Json& inComps = in.contains("components") ? in["components"] : Json::array();
        ASSERT_TRUE(out.contains("components") || inComps.empty()) << where;
        // A node without components may be saved without that key, so the output is looked into
        // only when the input has some.
        ASSERT_EQ(inComps.size(), inComps.empty() ? 0 : out["components"].size()) << where;
        for (size_t i = 0; i < inComps.size(); ++i) {
            std::string type = inComps[i]["type"];
            const Json& a = inComps[i].contains("fields") ? inComps[i]["fields"] : Json::object();
            const Json& b = out["components"][i].contains("fields") ? out["components"][i]["fields"] : Json::object();
            // Goes through the fields of the input, so a field that only the save writes is not
            // noticed here but by the size comparison below.
            for (auto it = a.begin(); it != a.end(); ++it) {
                ASSERT_TRUE(b.contains(it.key())) << where << " " << type << " lost " << it.key();
                EXPECT_EQ(b[it.key()], it.value()) << where << " " << type << "." << it.key();
            }
            // Every input key was found in the output, so equal sizes mean that the two sets of
            // fields are the same. A type left out of the set has a field that the fixture does
            // not mention.
            if (a.size() == b.size()) coveredExactly.insert(type);
        }
        const Json& inKids = in.contains("children") ? in["children"] : Json::array();
        for (size_t i = 0; i < inKids.size(); ++i)
            compare(inKids[i], out["children"][i], where + "/" + inKids[i]["name"].get<std::string>());
    };
    // Parsed again from the text, so the comparison starts from what was written in the fixture
    // and not from what the template made of it.
    Json doc = Json::parse(*text);
    compare(doc["root"], saved["root"], "Every");
    // Each kind appears once with all of its fields, so a field missing from the fixture shows up too.
    for (const auto& name : TemplateFields::RegisteredNames())
        EXPECT_TRUE(coveredExactly.count(name)) << name << " has no instance with every field in the fixture";
    auto* line = root->Find("Trail")->GetComponent<LineRenderer>();
    ASSERT_EQ(line->positions.size(), 3u);
    auto* raw = root->Find("Raw")->GetComponent<RawImage>();
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->uvRect.width, 0.5f);
}

TEST_F(TemplateFixture, BadTemplatesBuildNothingAndSayWhy) {
    // Each text has one mistake, and why is a word its message must contain, so a refusal for some
    // other reason fails too.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"not json", "JSON"},
        {"[]", "root"},
        {R"({"root": {"children": []}})", "name"},
        {R"({"root": {"name": "A/B"}})", "'/'"},
        {R"({"root": {"name": "A", "components": [{"fields": {}}]}})", "type"},
        {R"({"root": {"name": "A", "rect": {"pivot": [1]}}})", "pivot"},
        {R"({"format": 99, "root": {"name": "A"}})", "format"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Template::Parse(c.text, "bad", &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    std::string deep = R"({"root": )";
    // Builds 200 nested nodes and never closes them. The parser has to come back with a refusal;
    // the wording is not checked.
    for (int i = 0; i < 200; ++i) deep += R"({"name": "n", "children": [)";
    std::string error;
    EXPECT_FALSE(Template::Parse(deep, "deep", &error));
}

TEST_F(TemplateFixture, UnknownComponentsAndBrokenReferencesAreLoggedAndSkipped) {
    LogCapture logs;
    // Parsing succeeds, because the type is present and the JSON well formed; whether a type, node
    // or value can be used is settled later.
    auto t = Template::Parse(R"({"root": {"name": "A", "rect": {}, "components": [
        {"type": "NoSuchThing"},
        {"type": "ScrollRect", "fields": {"content": {"node": "Missing", "component": "RectTransform"},
                                          "elasticity": "soft"}}]}})",
                             "partial");
    ASSERT_TRUE(t);
    Node* a = t->Instantiate(ui.canvasNode);
    ASSERT_TRUE(a);
    // The unknown component before it in the list did not stop this one from being made.
    auto* s = a->GetComponent<ScrollRect>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->content, nullptr);
    // A value of the wrong type leaves the field at its default.
    EXPECT_FLOAT_EQ(s->elasticity, 0.1f);
    EXPECT_TRUE(logs.Contains("NoSuchThing"));
    EXPECT_TRUE(logs.Contains("no RectTransform at Missing"));
    EXPECT_TRUE(logs.Contains("elasticity must be a number"));
}

TEST_F(TemplateFixture, DemoRendersHeadlessAndTheButtonTakesATapByPath) {
    UIHostBridge bridge(ui.player, nullptr);
    ui.player.GetScene().CreateNode("EventSystem")->AddComponent<EventSystem>();
    Node* demo = Demo()->Instantiate(ui.canvasNode);
    int clicks = 0;
    demo->Find("Play Button")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The button gets its place on the screen from this frame, before it is looked up by path.
    ui.player.RunFrame(1.0f / 60);

    auto p = GetHostServices().locateNode("Canvas/Demo/Play Button", true, nullptr);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 540, 0.5);
    EXPECT_NEAR(p->y, 300, 0.5);
    // Down and up are sent in separate frames, as a real tap would arrive, and together must give
    // exactly one click.
    ui.player.Input().PushPointer(PointerPhase::Down, *p);
    ui.player.RunFrame(1.0f / 60);
    ui.player.Input().PushPointer(PointerPhase::Up, *p);
    ui.player.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    // The badge's corner is transparent in its sprite: no hit there, the point falls through.
    auto badge = GetHostServices().locateNode("Canvas/Demo/Badge", false, nullptr);
    std::vector<RaycastResult> hits;
    // The located point hits the badge, which shows that the miss at its corner comes from the
    // transparent pixels and not from a badge that takes no hits.
    ui.Ui().RaycastAll(*badge, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().node->Name(), "Badge");
    ui.Ui().RaycastAll(*badge + Vec2{95, 95}, hits);
    // Something else may lie under the corner, so the list need not be empty; only the badge must
    // not come first.
    EXPECT_TRUE(hits.empty() || hits.front().node->Name() != "Badge");

    auto file = std::filesystem::temp_directory_path() / "ws_ui_demo.png";
    ASSERT_TRUE(GetHostServices().screenshot(file.string()));
    auto shot = Texture::LoadFile(file.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 1080);
    EXPECT_EQ(shot->Height(), 1920);
    // Adds up the differences of the three colour channels and leaves alpha out. The tolerance of
    // 0.12 allows for rounding and filtering.
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.12f;
    };
    // Each channel is the product of two factors; red, for example, is 0.95 * 235 / 255, about
    // 0.88.
    Color orange{0.95f * 235 / 255, 0.55f * 238 / 255, 0.25f * 250 / 255, 1};
    // Pixel rows count from the bottom, as the tap position does: the button is at 300 in both,
    // and the header near the top is read at 1920 - 70.
    EXPECT_TRUE(near(shot->PixelAt(540 - 200, 300), orange));  // the button's fill, away from its label
    EXPECT_TRUE(
        near(shot->PixelAt(540, 1920 - 70), {60 * 0.55f / 255, 70 * 0.65f / 255, 110.0f / 255, 1}));  // header border
    // The content runs below the scroll view, but the mask clips it: the band between the view and the
    // button shows only the background.
    Color background{0.96f, 0.94f, 0.90f, 1};
    // Every fourth pixel is sampled in both directions, 45 rows of 140, which is 6300 points, and
    // not one may differ from the background.
    int stray = 0;
    for (int y = 400; y < 580; y += 4)
        for (int x = 140; x < 700; x += 4)
            if (!near(shot->PixelAt(x, y), background)) ++stray;
    EXPECT_EQ(stray, 0);
    // This copy stays after the test so that the picture can be looked at. Without
    // overwrite_existing, copy_file would throw on the second run.
    std::filesystem::copy_file(file, "/tmp/ws_ui_demo_view.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
