#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

TextSettings Box(float w, float h, float size = 100) {
    TextSettings st;
    st.font = Font::Default();
    st.fontSize = size;
    st.rect = {-w / 2, -h / 2, w, h};
    return st;
}

TEST(TextLayout, MeasuresHeadlessAndScalesWithTheFontSize) {
    ASSERT_TRUE(Font::Default()) << "the build copies the game's faces into the data folder";
    TextSettings st = Box(1000, 200);
    float w100 = TextLayout::PreferredWidth(st, "W");
    st.fontSize = 50;
    float w50 = TextLayout::PreferredWidth(st, "W");
    EXPECT_GT(w100, 50);
    EXPECT_NEAR(w50 * 2, w100, 1.0);
    // A word is the sum of its letters' advances (kerning aside) and a wider letter measures wider.
    st.fontSize = 100;
    EXPECT_GT(TextLayout::PreferredWidth(st, "W"), TextLayout::PreferredWidth(st, "i"));
    EXPECT_NEAR(TextLayout::PreferredWidth(st, "HHH"), 3 * TextLayout::PreferredWidth(st, "H"), 2.0);
    // One line: the height is the font's line height, the same for any letters.
    EXPECT_NEAR(TextLayout::PreferredHeight(st, "TEST"), TextLayout::PreferredHeight(st, "x"), 1e-3);
    EXPECT_NEAR(TextLayout::PreferredHeight(st, "A\nB"), 2 * TextLayout::PreferredHeight(st, "A"), 1e-3);
}

TEST(TextLayout, SpaceTagsAdvanceWithoutBeingCharacters) {
    TextSettings st = Box(2000, 200);
    st.alignment = TextAnchor::MiddleLeft;
    TextLayoutResult r;
    TextLayout::Layout(st, "A<space=0.97em><space=0.97em><space=0.97em>", r);
    ASSERT_EQ(r.characterCount(), 1);  // the tags are no characters
    float a = TextLayout::PreferredWidth(st, "A");
    EXPECT_NEAR(r.width, a + 3 * 0.97f * 100, 0.5);
    TextLayout::Layout(st, "A<space=0.5em>B", r);
    ASSERT_EQ(r.characterCount(), 2);
    EXPECT_NEAR(r.characters[1].origin.x - r.characters[0].origin.x, a + 50, 1.0);
    // Units without a suffix; a malformed tag stays as text.
    TextLayout::Layout(st, "A<space=30>B", r);
    EXPECT_NEAR(r.characters[1].origin.x - r.characters[0].origin.x, a + 30, 1.0);
    EXPECT_EQ(TextLayout::StripTags("A<space=x>B", true).size(), 11u);
    EXPECT_EQ(TextLayout::StripTags("A<space=1em>B", false).size(), 13u);
}

TEST(TextLayout, CharacterCentresFollowAlignmentAndBlanksAreNotVisible) {
    TextSettings st = Box(1000, 300);
    st.alignment = TextAnchor::MiddleCenter;
    TextLayoutResult r;
    TextLayout::Layout(st, "AB C", r);
    ASSERT_EQ(r.characterCount(), 4);
    EXPECT_TRUE(r.characters[0].isVisible);
    EXPECT_FALSE(r.characters[2].isVisible);
    // Centred: the block straddles x = 0.
    EXPECT_NEAR(r.characters[0].origin.x, -r.width / 2, 1e-2);
    EXPECT_LT(r.characters[0].Centre().x, r.characters[1].Centre().x);
    EXPECT_LT(r.characters[1].Centre().x, r.characters[3].Centre().x);
    // One baseline: centres share their height band, and it is near the middle of the box.
    EXPECT_NEAR(r.characters[0].Centre().y, r.characters[1].Centre().y, 1.0);
    EXPECT_NEAR(r.characters[0].Centre().y, 0, 40);
    st.alignment = TextAnchor::UpperRight;
    TextLayout::Layout(st, "AB C", r);
    EXPECT_NEAR(r.characters[3].origin.x + r.characters[3].advance, 500, 1e-2);
}

TEST(TextLayout, WrapsAtWordsThenLetters) {
    TextSettings st = Box(1000, 1000);
    float word = TextLayout::PreferredWidth(st, "AAAA");
    st.rect.width = word * 1.5f;
    TextLayoutResult r;
    TextLayout::Layout(st, "AAAA AAAA", r);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.characters[5].line, 1);
    EXPECT_NEAR(r.characters[5].origin.x, st.rect.xMin(), 1e-2);
    st.rect.width = word / 2.5f;  // narrower than one word: the word breaks between letters
    TextLayout::Layout(st, "AAAA", r);
    EXPECT_GE(r.lines.size(), 2u);
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayout::Layout(st, "AAAA AAAA", r);
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST(TextLayout, ANoBreakSpaceKeepsItsWordsOnOneLine) {
    TextSettings st = Box(1000, 1000);
    const float word = TextLayout::PreferredWidth(st, "AAAA");
    st.rect.width = word * 2.5f;  // room for two words, not three
    TextLayoutResult r;
    // "AAAA AAAA\u00A0AAAA": the last two go down together instead of splitting at the no-break space.
    TextLayout::Layout(st, "AAAA AAAA\u00A0AAAA", r);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].firstChar, 5);
    EXPECT_NEAR(r.characters[5].origin.x, st.rect.xMin(), 1e-2);
    // Two words joined by one that fit no line still break between letters, never overflow.
    st.rect.width = word * 1.5f;
    TextLayout::Layout(st, "AAAA\u00A0AAAA", r);
    EXPECT_GE(r.lines.size(), 2u);
    for (const auto& c : r.characters) EXPECT_LE(c.origin.x, st.rect.xMax() + 1e-2);
}

// A centred text that wraps shares its words between its lines instead of leaving one alone on the last;
// it takes as many lines as greedy wrapping at the box's width, never splits a word, and other alignments
// wrap greedily.
TEST(TextLayout, ACentredTextThatWrapsKeepsItsLinesOfALikeLength) {
    const TextSettings base = Box(1000, 1000);
    const float word = TextLayout::PreferredWidth(base, "AAAA");
    const float blank = TextLayout::PreferredWidth(base, "AAAA AAAA") - 2 * word;
    struct Case {
        const char* name;
        TextAnchor alignment;
        std::string text;
        float width;  // in words
        std::vector<int> firstChars;
    };
    const std::vector<Case> cases = {
        // Three words fit the first line greedily; centred, the lone fourth takes a partner.
        {"centred 3+1", TextAnchor::MiddleCenter, "AAAA AAAA AAAA AAAA", 3.6f, {0, 10}},
        {"upper centred 3+1", TextAnchor::UpperCenter, "AAAA AAAA AAAA AAAA", 3.6f, {0, 10}},
        {"left 3+1", TextAnchor::MiddleLeft, "AAAA AAAA AAAA AAAA", 3.6f, {0, 15}},
        {"right 3+1", TextAnchor::LowerRight, "AAAA AAAA AAAA AAAA", 3.6f, {0, 15}},
        // Five words in two lines of room for four: three and two rather than four and one.
        {"centred 4+1", TextAnchor::MiddleCenter, "AAAA AAAA AAAA AAAA AAAA", 4.6f, {0, 15}},
        // Seven words in room for five: four and three.
        {"centred 5+2", TextAnchor::MiddleCenter, "AAAA AAAA AAAA AAAA AAAA AAAA AAAA", 5.6f, {0, 20}},
        // Nine words in room for four: three lines of three rather than four, four and one.
        {"centred three lines",
         TextAnchor::MiddleCenter,
         "AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA AAAA",
         4.2f,
         {0, 15, 30}},
        // A line break of the text's own stays where it is, and a one-line text is untouched.
        {"own line break", TextAnchor::MiddleCenter, "AAAA AAAA\nAAAA", 3.6f, {0, 10}},
        {"one line", TextAnchor::MiddleCenter, "AAAA AAAA", 3.6f, {0}},
    };
    for (const Case& c : cases) {
        TextSettings st = base;
        st.alignment = c.alignment;
        st.rect.width = c.width * word + (c.width - 1) * blank;
        st.rect.x = -st.rect.width / 2;
        TextLayoutResult r;
        TextLayout::Layout(st, c.text, r);
        std::vector<int> firsts;
        for (const auto& line : r.lines) firsts.push_back(line.firstChar);
        EXPECT_EQ(firsts, c.firstChars) << c.name;
        for (const auto& ch : r.characters) {
            if (!ch.isVisible) continue;
            EXPECT_GE(ch.origin.x, st.rect.xMin() - 1e-2) << c.name;
            EXPECT_LE(ch.origin.x + ch.advance, st.rect.xMax() + 1e-2) << c.name;
        }
    }
    // A word longer than the box still breaks between its letters, centred or not.
    TextSettings st = base;
    st.alignment = TextAnchor::MiddleCenter;
    st.rect.width = word / 2.5f;
    TextLayoutResult r;
    TextLayout::Layout(st, "AAAA", r);
    EXPECT_GE(r.lines.size(), 2u);
}

TEST(TextLayout, BestFitShrinksToFitAndStopsAtTheMinimum) {
    TextSettings st = Box(300, 120);
    st.bestFit = true;
    st.minSize = 10;
    st.maxSize = 300;
    TextLayoutResult r;
    TextLayout::Layout(st, "Hi", r);
    EXPECT_LE(r.width, 300 + 1e-3);
    EXPECT_LE(r.height, 120 + 1e-3);
    float fitted = r.fontSizeUsed;
    EXPECT_GT(fitted, 10);
    EXPECT_LT(fitted, 300);
    // One size up would not fit (the search finds the largest).
    TextSettings up = st;
    up.bestFit = false;
    up.fontSize = fitted + 1;
    TextLayout::Layout(up, "Hi", r);
    EXPECT_TRUE(r.width > 300 || r.height > 120);
    // Far too long: the minimum, even though it still does not fit.
    TextLayout::Layout(st, std::string(400, 'W'), r);
    EXPECT_EQ(r.fontSizeUsed, 10);
}

// A word too long for its line at the larger sizes: best fit takes the size at which it stays whole,
// though two lines of the broken word would have fitted the box at a larger one.
TEST(TextLayout, BestFitKeepsWordsWholeRatherThanBreakThem) {
    TextSettings st = Box(300, 400);
    st.bestFit = true;
    st.minSize = 10;
    st.maxSize = 120;
    TextLayoutResult r;
    TextLayout::Layout(st, "Faithfulness", r);
    ASSERT_EQ(r.lines.size(), 1u) << "at " << r.fontSizeUsed;
    EXPECT_LE(r.width, 300 + 1e-3);
    // Two words still wrap at their space.
    TextLayout::Layout(st, "Loving kindness", r);
    EXPECT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.characters[static_cast<size_t>(r.lines[1].firstChar) - 1].character, u' ');
}

TEST(TextLabel, RelaysOutOnlyOnChangeAndGivesWorldCentres) {
    test::UiTestScene ui;
    Text* t = ui.canvasNode->CreateChild("Label")->AddComponent<Text>();
    t->rectTransform()->SetSizeDelta({800, 200});
    t->fontSize = 90;
    t->alignment = TextAnchor::MiddleLeft;
    t->text = "AB";
    ASSERT_EQ(t->textInfo().characterCount(), 2);
    auto c0 = t->CharacterWorldCentre(0);
    ASSERT_TRUE(c0);
    EXPECT_FALSE(t->CharacterWorldCentre(5));
    t->text = "A<space=0.97em>B";
    ASSERT_EQ(t->textInfo().characterCount(), 2);
    auto c1 = t->CharacterWorldCentre(1);
    ASSERT_TRUE(c1);
    // The space tag pushed B right by 0.97 em, in world units (the canvas scales units to the world).
    float unitsPerWorld = 1.0f / ui.canvasNode->LossyScale().x;
    float dx = (c1->x - c0->x) * unitsPerWorld;
    float plain = t->GetPreferredValues("A").x;
    EXPECT_GT(dx, plain + 0.97f * 90 - 60);
    EXPECT_NEAR(t->preferredWidth(), t->GetPreferredValues(t->text).x, 1e-3);
    // Moving the rectangle moves the characters with it.
    t->rectTransform()->SetSizeDelta({1000, 200});
    auto moved = t->CharacterWorldCentre(0);
    EXPECT_NE(moved->x, c0->x);
    // Drawing makes a quad per visible character.
    ui.Ui().Collect();
    const Mesh& mesh = t->GetMesh();
    EXPECT_EQ(mesh.indices.size(), 12u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// The game draws from its own data only: every face opened comes out of the data folder, and a template's
// font path that leaves it is refused.
TEST(GameFonts, FacesComeFromTheDataFolderOnly) {
    for (const char* face : {Font::kBodyFont, Font::kBodyBoldFont, Font::kTitleFont, Font::kTitleRegularFont}) {
        auto f = Font::Load(face);
        ASSERT_TRUE(f) << face;
        EXPECT_TRUE(f->Metrics(U'Ж').provided) << face << " has Cyrillic";
        EXPECT_TRUE(f->Metrics(U'ã').provided) << face << " has the Latin accents";
    }
    ASSERT_TRUE(Font::Default());
    EXPECT_EQ(Font::Default()->Path(), Font::kBodyFont);
    LogCapture logs;
    EXPECT_FALSE(Font::Load("../../../usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_TRUE(logs.Contains("Refusing a path outside the data folder"));
    for (const auto& file : Font::OpenedFiles())
        EXPECT_EQ(file.rfind(Paths::StreamingAssetsPath(), 0), 0u) << "a font from outside the data folder: " << file;
}
}  // namespace
}  // namespace engine
