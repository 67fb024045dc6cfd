/*
 * Checks the generator that turns the binding marks of UI templates into C++ fields and into
 * references in the shipped templates. Some tests call BindGen::Read on one parsed template and
 * look at the bindings it finds. Others call BindGen::Run on a whole source tree and read the
 * headers, the shared Bindings.cpp and the templates it writes to a temporary folder. One runs the
 * built tool for its exit code and message. The sources are fixtures, small templates made by Doc,
 * or the game's own assets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "tools/bindgen/BindGen.h"

namespace fs = std::filesystem;
using engine::Json;
using tools::BindGen;

namespace {

// The path starts at the source folder, so the tests do not depend on the directory they are run
// from.
std::string Fixture(const std::string& name) {
    return std::string(WS_SOURCE_DIR) + "/tests/fixtures/bindgen/" + name;
}

struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/ws-bindgen-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The outputs get a folder each, so a test can tell which tree a template went to. Those from
// under Resources/ go to resources and the others to assets.
BindGen::Options Options(const std::string& source, const TempDir& out) {
    BindGen::Options o;
    o.sourceRoots = {source};
    o.codeOut = out.path + "/code";
    o.assetsOut = out.path + "/assets";
    o.resourcesOut = out.path + "/resources";
    return o;
}

// A file that is not there reads as empty text, so a check that looks for a line in it fails with
// an ordinary message.
std::string Read(const std::string& path) {
    return engine::Files::ReadAll(path).value_or("");
}

// The pointer leads into the caller's vector and holds only until that vector changes. It is null
// when no binding has the name, so the tests assert on it before using it.
const BindGen::Binding* Find(const std::vector<BindGen::Binding>& all, const std::string& name) {
    for (const auto& b : all)
        if (b.className == name) return &b;
    return nullptr;
}

std::vector<std::string> FieldNames(const BindGen::BoundNode& n) {
    std::vector<std::string> out;
    for (const auto& f : n.fields) out.push_back(f.name);
    return out;
}

// Both arguments are JSON text for whole arrays. The root is named TestUI, so a component of type
// TestUI sits on a node of its own name and one of type OtherUI does not.
Json Doc(const std::string& rootComponents, const std::string& children) {
    return Json::parse(R"({"format": 1, "root": {"name": "TestUI", "rect": {}, "components": )" + rootComponents +
                       R"(, "children": )" + children + "}}");
}

}  // namespace

// A template that lost a bound node fails the run with the node's path and writes nothing.
TEST(BindGen, ATemplateMissingABoundNodeFailsWithTheNodesPath) {
    TempDir out;
    BindGen::Stats stats;
    std::vector<std::string> errors;
    EXPECT_FALSE(BindGen::Run(Options(Fixture("missing_node"), out), &stats, &errors));
    // An assertion that stops the test, because the next lines index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Local/UI/Broken/Prefab/BrokenUI.prefab"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("BrokenUI/Content/Window/CloseBtn"), std::string::npos) << errors[0];
    // The error must come before any output: a header without its template, or the reverse, would
    // leave the two out of step.
    EXPECT_FALSE(fs::exists(out.path + "/code/ui/bindings/BrokenUI.h"));
    EXPECT_FALSE(fs::exists(out.path + "/assets/Local/UI/Broken/Prefab/BrokenUI.prefab"));
}

// The build runs the tool: its exit code fails the build and its message names the node.
TEST(BindGen, TheToolExitsWithAFailureNamingTheMissingNode) {
    TempDir out;
    const std::string err = out.path + "/err.txt";
    // Only stderr is redirected, into the temporary folder, so the message can be read after the
    // tool has ended.
    const std::string cmd = std::string(WS_BIN_DIR) + "/bindgen --source " + Fixture("missing_node") + " --code " +
                            out.path + "/code 2>" + err;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // A fault in the templates exits with 1, while a bad command line exits with 2.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(Read(err).find("bindgen: Local/UI/Broken/Prefab/BrokenUI.prefab: BrokenUI binds "
                             "BrokenUI/Content/Window/CloseBtn, which is not in the template"),
              std::string::npos)
        << Read(err);
}

TEST(BindGen, ATemplatesBindingsGiveOneFieldPerNodeAndSuffixKind) {
    auto text = engine::Files::ReadAll(Fixture("sample/Local/UI/Sample/Prefab/SampleUI.prefab"));
    ASSERT_TRUE(text);
    std::vector<BindGen::Binding> all;
    std::vector<std::string> errors;
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // touched while the list is empty.
    ASSERT_TRUE(BindGen::Read(Json::parse(*text), "SampleUI.prefab", &all, &errors)) << errors.front();
    // One binding is the page itself and the other is Finish, a part inside it.
    ASSERT_EQ(all.size(), 2u);

    const BindGen::Binding* page = Find(all, "SampleUI");
    ASSERT_TRUE(page);
    // The checks below pick nodes and fields by position, so a change in the order of the
    // fixture's bound nodes has to be followed here.
    ASSERT_EQ(page->nodes.size(), 4u);
    // The content node itself, with its group and clip player.
    EXPECT_EQ(FieldNames(page->nodes[0]),
              (std::vector<std::string>{"ContentGo", "ContentTrans", "ContentCanvasGroup", "ContentAnim"}));
    // Kinds outside the table (the press scaling) get no field; the game's switch is a "Toggle".
    EXPECT_EQ(FieldNames(page->nodes[1]),
              (std::vector<std::string>{"MusicGo", "MusicTrans", "MusicImg", "MusicToggle"}));
    EXPECT_EQ(page->nodes[1].fields[3].cppType, "::game::UIToggle");
    // A particle node has no layout rectangle, so no Trans.
    EXPECT_EQ(FieldNames(page->nodes[2]), (std::vector<std::string>{"GlowGo", "GlowUIParticles"}));
    // The game's re-translatable label is a text label.
    EXPECT_EQ(FieldNames(page->nodes[3]), (std::vector<std::string>{"CountGo", "CountTrans", "CountText"}));
    // The field's suffix is Text but its C++ type stays LangText, so code that uses the field can
    // reach what the game's label adds.
    EXPECT_EQ(page->nodes[3].fields[2].cppType, "::game::LangText");

    // A binding inside the page: its paths start at its own node, its references at the template root.
    const BindGen::Binding* part = Find(all, "Finish");
    ASSERT_TRUE(part);
    ASSERT_EQ(part->nodes.size(), 2u);
    EXPECT_EQ(part->nodes[1].path, "Claim/Label");
    // This is the path of the Finish node, Content/Fit/Finish, followed by the binding's own path
    // Claim/Label. Neither path names the node it starts from.
    EXPECT_EQ(part->nodes[1].fromRoot, "Content/Fit/Finish/Claim/Label");
}

TEST(BindGen, TheShippedTemplatePointsTheBindingAtItsNodesAndDropsTheMark) {
    TempDir out;
    BindGen::Stats stats;
    std::vector<std::string> errors;
    ASSERT_TRUE(BindGen::Run(Options(Fixture("sample"), out), &stats, &errors)) << errors.front();
    // The templates are SampleUI and StartUI. The third binding is Finish, which lives inside
    // SampleUI's template and has no file of its own.
    EXPECT_EQ(stats.templates, 2);
    EXPECT_EQ(stats.bindings, 3);

    Json shipped = Json::parse(Read(out.path + "/assets/Local/UI/Sample/Prefab/SampleUI.prefab"));
    // The SampleUI component is the fourth on the fixture's root. Adding a component before it
    // would move this index.
    const Json& fields = shipped["root"]["components"][3]["fields"];
    EXPECT_FALSE(fields.contains("bind"));
    EXPECT_EQ(fields["MusicGo"], (Json{{"node", "Content/Music"}}));
    // A Go field refers to the node alone. A component field also names the component type to look
    // for on that node.
    EXPECT_EQ(fields["MusicToggle"], (Json{{"node", "Content/Music"}, {"component", "UIToggle"}}));
    EXPECT_EQ(fields["GlowUIParticles"], (Json{{"node", "Content/Glow"}, {"component", "UIParticles"}}));
    // The particle node has no layout rectangle, so a reference to one could not be resolved.
    EXPECT_FALSE(fields.contains("GlowTrans"));
    // Walks down to Content, its third child Fit, and Fit's first child Finish, whose first
    // component is the binding.
    const Json& finish = shipped["root"]["children"][0]["children"][2]["children"][0]["components"][0]["fields"];
    // The reference is written from the template root although the component sits on Finish,
    // unlike the path used in the generated Bind call below.
    EXPECT_EQ(finish["LabelText"], (Json{{"node", "Content/Fit/Finish/Claim/Label"}, {"component", "Text"}}));
    // The built-in resources' template goes to the resources tree, without its "Resources/".
    EXPECT_TRUE(fs::exists(out.path + "/resources/UI/Start/Prefab/StartUI.prefab"));

    // Each binding has a header of its own, while the code of all three is gathered in
    // Bindings.cpp.
    const std::string header = Read(out.path + "/code/ui/bindings/SampleUI.h");
    EXPECT_NE(header.find("class SampleUI : public GameUI"), std::string::npos);
    EXPECT_NE(header.find("::game::UIToggle* MusicToggle = nullptr;"), std::string::npos);
    EXPECT_NE(header.find("#include \"ui/framework/UIToggle.h\""), std::string::npos);
    const std::string source = Read(out.path + "/code/ui/bindings/Bindings.cpp");
    // The fields passed here match the node's list, so Glow has no Trans. The name in front is the
    // binding's own, which makes the next one Finish/Claim/Label with no mention of the page.
    EXPECT_NE(source.find("Bind(\"SampleUI/Content/Glow\", GlowGo, GlowUIParticles);"), std::string::npos);
    EXPECT_NE(source.find("Bind(\"Finish/Claim/Label\", LabelGo, LabelTrans, LabelText);"), std::string::npos);
    EXPECT_NE(source.find("reader.NodeRef(\"MusicGo\", &MusicGo);"), std::string::npos);
    // An empty binding binds only the base.
    EXPECT_NE(source.find("void StartUI::WriteTemplate(engine::TemplateWriter& /*writer*/) const {\n}"),
              std::string::npos);
}

TEST(BindGen, ASecondRunRewritesNothingAndABindingThatIsGoneLeavesNoFiles) {
    TempDir out;
    // The sources are copied because the test deletes a template from them, which must not happen
    // to the fixture in the source tree.
    TempDir src;
    fs::copy(Fixture("sample"), src.path, fs::copy_options::recursive);
    BindGen::Stats stats;
    std::vector<std::string> errors;
    ASSERT_TRUE(BindGen::Run(Options(src.path, out), &stats, &errors));
    EXPECT_GT(stats.written, 0);
    ASSERT_TRUE(BindGen::Run(Options(src.path, out), &stats, &errors));
    // The count is of one run, not a running total, as the same stats object has just held a
    // number above 0. Leaving unchanged files alone keeps their times, so a build does not
    // recompile all that includes them.
    EXPECT_EQ(stats.written, 0);

    // With the template gone, its header and shipped copy must be deleted and Bindings.cpp written
    // again without it. SampleUI must survive the same clean-up.
    fs::remove(src.path + "/Resources/UI/Start/Prefab/StartUI.prefab");
    ASSERT_TRUE(BindGen::Run(Options(src.path, out), &stats, &errors));
    EXPECT_FALSE(fs::exists(out.path + "/code/ui/bindings/StartUI.h"));
    EXPECT_FALSE(fs::exists(out.path + "/resources/UI/Start/Prefab/StartUI.prefab"));
    EXPECT_EQ(Read(out.path + "/code/ui/bindings/Bindings.cpp").find("StartUI"), std::string::npos);
    EXPECT_TRUE(fs::exists(out.path + "/code/ui/bindings/SampleUI.h"));
}

// Each row is a small template with one fault. Two bound paths A and B/A would both ask for a
// field AGo, Text and LangText on one node would both ask for AText, and the space in Scroll View
// cannot stand in a C++ name.
TEST(BindGen, MarksThatCannotHoldAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string comps;
        std::string kids;
        const char* says;
    } cases[] = {
        {"binding on a node of another name", R"([{"type": "OtherUI", "fields": {"bind": []}}])", "[]",
         "must sit on a node of its own name"},
        {"bind is not a list", R"([{"type": "TestUI", "fields": {"bind": "Content"}}])", "[]",
         "must be a list of node paths"},
        {"two siblings share the bound name", R"([{"type": "TestUI", "fields": {"bind": ["A"]}}])",
         R"([{"name": "A", "rect": {}}, {"name": "A", "rect": {}}])", "two nodes there are named A"},
        {"two bound nodes share a name", R"([{"type": "TestUI", "fields": {"bind": ["A", "B/A"]}}])",
         R"([{"name": "A", "rect": {}}, {"name": "B", "rect": {}, "children": [{"name": "A", "rect": {}}]}])",
         "two nodes named A"},
        {"a name that is no field name", R"([{"type": "TestUI", "fields": {"bind": ["Scroll View"]}}])",
         R"([{"name": "Scroll View", "rect": {}}])", "not usable in a field name"},
        {"two components with one suffix", R"([{"type": "TestUI", "fields": {"bind": ["A"]}}])",
         R"([{"name": "A", "rect": {}, "components": [{"type": "Text"}, {"type": "LangText"}]}])",
         "two components with the field suffix Text"},
        {"an empty path", R"([{"type": "TestUI", "fields": {"bind": [""]}}])", "[]", "empty path"},
    };
    for (const auto& c : cases) {
        // New lists for each row, so that errors[0] belongs to this row and not to an earlier one.
        std::vector<BindGen::Binding> all;
        std::vector<std::string> errors;
        EXPECT_FALSE(BindGen::Read(Doc(c.comps, c.kids), "t.prefab", &all, &errors)) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.what << ": " << errors[0];
    }
}

// The game's own templates give its 45 bindings: the 42 of the registered pages and three that no page
// registers (the butterfly scene unlock, the level-finish part of the level-complete page and the Android
// notification guide).
TEST(BindGen, TheGamesTemplatesGiveItsFortyFiveBindings) {
    TempDir out;
    BindGen::Stats stats;
    std::vector<std::string> errors;
    ASSERT_TRUE(BindGen::Run(Options(std::string(WS_SOURCE_DIR) + "/assets", out), &stats, &errors)) << errors.front();
    // Adding or removing a binding in the game's assets changes this number, so the test has to be
    // changed along with it.
    EXPECT_EQ(stats.bindings, 45);
    for (const char* name : {"ButterflyUnlockSceneUI", "LevelFinish", "PushGuideAndroidUI"})
        EXPECT_TRUE(fs::exists(out.path + "/code/ui/bindings/" + std::string(name) + ".h")) << name;

    auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) +
                                       "/assets/Local/UI/PushGuideAndroid/Prefab/PushGuideAndroidUI.prefab");
    ASSERT_TRUE(text);
    std::vector<BindGen::Binding> all;
    ASSERT_TRUE(BindGen::Read(Json::parse(*text), "PushGuideAndroidUI.prefab", &all, &errors));
    const BindGen::Binding* guide = Find(all, "PushGuideAndroidUI");
    ASSERT_TRUE(guide);
    // The total is summed over the nodes, so a component that gains or loses a field changes it
    // even where the node count stays at 6.
    size_t fields = 0;
    for (const auto& n : guide->nodes) fields += n.fields.size();
    EXPECT_EQ(guide->nodes.size(), 6u);
    EXPECT_EQ(fields, 20u);
    EXPECT_EQ(FieldNames(guide->nodes[4]),
              (std::vector<std::string>{"OpenBtnGo", "OpenBtnTrans", "OpenBtnImg", "OpenBtnUIButton"}));
}
