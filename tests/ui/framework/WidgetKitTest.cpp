// The widget kit: press scaling, the on/off switch, the size limiter, the tween helpers, re-translatable
// and best-fit labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/LocaleMgr.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tests/ui/PageTestScene.h"
#include "ui/framework/ButtonScaleAnim.h"
#include "ui/framework/LangText.h"
#include "ui/framework/ResizeText.h"
#include "ui/framework/SizeLimiter.h"
#include "ui/framework/TweenExtension.h"
#include "ui/framework/UIToggle.h"

namespace game::test {
namespace {

// Each test gets its own scene. Pointer input is only queued by a push, so Press and Release run a
// frame to have it handled; that frame also counts towards any animation the input starts.
struct WidgetKit : ::testing::Test {
    PageTestScene scene;
    // Without a parent the box hangs directly under the canvas. Left at its default position it
    // lies under {540, 960}, which is why Press and the taps below hit it without any layout.
    engine::Node* Box(const std::string& name, engine::Vec2 size, engine::Node* parent = nullptr) {
        engine::Node* n = (parent ? parent : scene.canvasNode)->CreateChild(name);
        n->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return n;
    }
    void Press() {
        scene.player.Input().PushPointer(engine::PointerPhase::Down, {540, 960});
        scene.Frame();
    }
    void Release(engine::Vec2 at = {540, 960}) {
        scene.player.Input().PushPointer(engine::PointerPhase::Up, at);
        scene.Frame();
    }
};

// The rest scale is 2 rather than 1 to show that the press is relative to it: 2 * 0.9 = 1.8 on x,
// while z stays 1.
TEST_F(WidgetKit, APressedButtonShrinksAndSpringsBackWithAnOvershoot) {
    engine::Node* n = Box("Btn", {300, 300});
    n->SetLocalScale({2, 2, 1});
    n->AddComponent<engine::Image>();
    auto* button = n->AddComponent<engine::Button>();
    auto* anim = n->AddComponent<ButtonScaleAnim>();
    Press();
    scene.Run(0.1f);
    EXPECT_NEAR(n->LocalScale().x, 1.8f, 1e-4);
    EXPECT_EQ(n->LocalScale().z, 1);
    Release();
    float peak = 0;
    // With the frame inside Release this makes six frames, by which time the spring must have
    // ended. The peak has to be gathered frame by frame because the overshoot is gone again at the
    // end.
    for (int i = 0; i < 5; ++i) {
        scene.Frame();
        peak = std::max(peak, n->LocalScale().x);
    }
    EXPECT_GT(peak, 2.0f);  // OutBack passes the rest scale
    EXPECT_NEAR(n->LocalScale().x, 2.0f, 1e-4);

    // Not interactable: no shrink. A disabled button: a running scale stops.
    button->interactable = false;
    Press();
    scene.Run(0.1f);
    EXPECT_NEAR(n->LocalScale().x, 2.0f, 1e-4);
    Release();
    button->interactable = true;
    Press();
    scene.Frame();
    // Disabled one frame or so into the shrink, so the scale is caught part way. The value is read
    // after the release frame, and the 0.2 s that follow would reveal a shrink or spring-back
    // still running.
    button->SetEnabled(false);
    Release();
    const float stopped = n->LocalScale().x;
    scene.Run(0.2f);
    EXPECT_FLOAT_EQ(n->LocalScale().x, stopped);
    button->SetEnabled(true);
    // Disabling the animation puts the rest scale back.
    anim->SetEnabled(false);
    // The scale was left stuck part way above, so getting exactly {2, 2, 1} shows that the
    // remembered rest scale is restored, not the scale at the moment of disabling.
    EXPECT_EQ(n->LocalScale(), (engine::Vec3{2, 2, 1}));
}

TEST_F(WidgetKit, DraggingOffAPressedButtonSpringsItBackAndTheReleaseDoesNoHarm) {
    engine::Node* n = Box("Btn", {200, 200});
    n->AddComponent<engine::Image>();
    n->AddComponent<engine::Button>();
    auto* anim = n->AddComponent<ButtonScaleAnim>();
    Press();
    scene.Run(0.1f);
    scene.player.Input().PushPointer(engine::PointerPhase::Move, {900, 1700});  // off the button
    scene.Frame();
    // Leaving the button ends the press by itself, with the pointer still down. The later release
    // outside must therefore find nothing to undo and start no second animation that ends
    // elsewhere.
    EXPECT_FALSE(anim->IsPressing());
    scene.Run(0.1f);
    EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-4);
    Release({900, 1700});
    scene.Run(0.1f);
    EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(WidgetKit, TheToggleAnimatesCodeChangesQuietlyAndTellsClicks) {
    engine::Node* n = Box("Toggle", {200, 100});
    n->AddComponent<engine::Image>();
    engine::Node* fillNode = Box("Fill", {200, 100}, n);
    auto* fill = fillNode->AddComponent<engine::Image>();
    // The fill covers the whole toggle, so it must not be a raycast target, or it could take the
    // tap meant for the toggle's own image.
    fill->raycastTarget = false;
    engine::Node* knob = Box("Knob", {60, 60}, n);
    knob->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-40, 3});
    engine::Node* onLabel = Box("On", {10, 10}, n);
    auto* toggle = n->AddComponent<UIToggle>();
    toggle->_fill = fill;
    toggle->_handle = knob->GetComponent<engine::RectTransform>();
    toggle->onObjects = {onLabel};
    std::vector<bool> changes;
    toggle->ActionChange = [&](bool on) { changes.push_back(on); };
    scene.Frame();  // set up: shown off, at once
    // The knob was placed at x = -40 and the value kept is 40: off is on the left at -40, on is
    // the mirrored +40 checked below. Its y of 3 must survive the move.
    EXPECT_FLOAT_EQ(toggle->HandleInitX(), 40);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    EXPECT_FALSE(onLabel->ActiveSelf());

    toggle->Set(false);  // the same value: nothing
    toggle->SetIsOn(true);
    EXPECT_TRUE(onLabel->ActiveSelf());  // at once
    EXPECT_LT(fill->fillAmount, 1);      // animated
    scene.Run(0.12f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_FLOAT_EQ(knob->GetComponent<engine::RectTransform>()->anchoredPosition().x, 40);
    EXPECT_FLOAT_EQ(knob->GetComponent<engine::RectTransform>()->anchoredPosition().y, 3);
    // Neither the repeated value nor the change made through SetIsOn reached ActionChange; only
    // the tap further down does, and it reports the new value, false, exactly once.
    EXPECT_TRUE(changes.empty());

    toggle->interactable = false;  // a click acts all the same
    scene.Tap({540, 960});
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(toggle->isOn());
}

// The minimum is compared with the given width first and wins over the cap: 220 is below 250, so
// it becomes 250 although the cap is 200. A width of 260 meets the minimum and is then cut to 200.
TEST_F(WidgetKit, TheSizeLimiterCapsAndRaisesFromTheSizeItWasGiven) {
    engine::Node* limit = Box("Limit", {200, 200});
    struct Case {
        float given, expect;
    } cases[] = {{300, 200}, {100, 250}, {220, 250}, {260, 200}};
    for (const Case& c : cases) {
        engine::Node* n = Box("Limited", {c.given, 50});
        auto* limiter = n->AddComponent<SizeLimiter>();
        limiter->_limitedRectTransform = limit->GetComponent<engine::RectTransform>();
        limiter->_limitedHor = true;
        limiter->_limitedHorMin = 250;
        // Working from its own result would make the width flip: 300 is cut to 200, 200 is below
        // 250 and is raised, 250 is cut again. Several frames show that the given size stays the
        // basis.
        for (int i = 0; i < 4; ++i) scene.Frame();  // steady: it does not undo itself
        EXPECT_FLOAT_EQ(n->GetComponent<engine::RectTransform>()->rect().width, c.expect) << c.given;
        n->Destroy();
    }
    EXPECT_FLOAT_EQ(SizeLimiter::LimitedSize(100, false, 200, -5), 100);  // a negative minimum counts as 0
}

TEST_F(WidgetKit, TweenHelpersClampTheFillAndMoveOneAxis) {
    auto* img = Box("Img", {10, 10})->AddComponent<engine::Image>();
    img->fillAmount = 0;
    // The target is clamped to the fill's upper limit of 1. Each run lasts 0.2 s, twice the
    // tween's time, so the end value is what gets checked.
    TweenExtension::TweenFillAmount(img, 1.7f, 0.1f);
    scene.Run(0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
    auto* rect = img->GetNode()->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({5, 7});
    // With the last argument true the result lands on a whole number, 20.4 becoming 20, and x
    // keeps its 5.
    TweenExtension::TweenAnchorPosY(rect, 20.4f, 0.1f, true);
    scene.Run(0.2f);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{5, 20}));
    img->color = {0.2f, 0.4f, 0.6f, 1};
    TweenExtension::FadeAlpha(img, 0.25f, 0.1f);
    scene.Run(0.2f);
    EXPECT_EQ(img->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(WidgetKit, BestFitLinesAndMinimumSizeAndAnEmptyRectangleDividesNothing) {
    // Eight agrees with square cells: n lines in a height of 200 give cells 200 / n wide, so a
    // width of 400 holds 2n of them. Seven lines hold 98 characters, too few for 100; eight hold
    // 128.
    EXPECT_EQ(ResizeText::Lines(100, 400, 200), 8);
    EXPECT_EQ(ResizeText::MinSize(100, 400, 200, 1), 24);
    // A zero width, no characters or a NaN yields a result that tests false instead of a line
    // count, so callers must check it before dividing by it.
    EXPECT_FALSE(ResizeText::Lines(100, 0, 200));
    EXPECT_FALSE(ResizeText::Lines(0, 400, 200));
    EXPECT_FALSE(ResizeText::Lines(100, std::numeric_limits<float>::quiet_NaN(), 200));
    // Drawn in a zero-width rectangle: no best-fit change and no fault.
    engine::Node* n = Box("Label", {0, 200});
    auto* label = n->AddComponent<ResizeText>();
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->SetText(std::string(100, 'a'));
    // The minimum size is worked out while the mesh is built, not when the text or the rectangle
    // changes, so GetMesh has to be called before each check.
    label->GetMesh();
    EXPECT_FLOAT_EQ(label->resizeTextMinSize, 10);
    n->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
    label->GetMesh();
    EXPECT_FLOAT_EQ(label->resizeTextMinSize, 24);  // 200 / 8 - line spacing 1
}

TEST_F(WidgetKit, LangTextRemembersItsFormAndMakesItAgainInAnotherLanguage) {
    // The game's localisation with two tables of its own.
    LocaleMgr::Reset();
    // Any other language code has no table. The Spanish one holds only "Coins", the single key
    // looked up after the switch.
    LocaleMgr::SetTableLoader([](const std::string& code) -> std::optional<std::string> {
        if (code == "en-US")
            return R"({"Coins": "{0} coins", "Two": "{0} and {1}", "Name": "Anna", "Hello": "Hello {0}"})";
        if (code == "es") return R"({"Coins": "{0} monedas"})";
        return std::nullopt;
    });
    LocaleMgr::SetLanguageCode("en-US");
    auto* label = Box("Label", {400, 100})->AddComponent<LangText>();
    struct Case {
        // The setters run one after another on the same label, so each must fully replace the form
        // left by the one before. Numbers drop needless decimals (2.0 gives "2"), LangLang
        // translates its argument as a key too, and LangTemplate takes its pattern literally.
        std::function<void()> set;
        std::string text;
    } cases[] = {
        {[&] { label->Lang("Name"); }, "Anna"},
        {[&] { label->Lang("Coins", 1.5f); }, "1.5 coins"},
        {[&] { label->Lang("Two", 2.0f, 3.0f); }, "2 and 3"},
        {[&] { label->Lang("Two", std::string("x"), std::string("y")); }, "x and y"},
        {[&] { label->LangLang("Hello", "Name"); }, "Hello Anna"},
        {[&] { label->LangTemplate("<{0}>", "Name"); }, "<Anna>"},
        {[&] { label->SetText("plain"); }, "plain"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(label->text, c.text);
    }
    label->Lang("Coins", 4.0f);
    LocaleMgr::SetLanguageCode("es");
    // Rebuilds the text from the remembered key and number, so 4 is filled into the Spanish
    // pattern without the caller passing it again.
    label->RefreshLang();
    EXPECT_EQ(label->text, "4 monedas");
    label->CleanupLang();
    EXPECT_EQ(label->Info().LangType, LangType::None);
    // Cleaning up resets only the form's type here; the number stays behind. The type alone
    // therefore decides whether a refresh touches the text.
    EXPECT_FLOAT_EQ(label->Info().Num0, 4);
    label->RefreshLang();
    EXPECT_EQ(label->text, "4 monedas");  // None leaves the text
    LocaleMgr::Reset();
}

TEST_F(WidgetKit, AKeyTheTableLacksShowsItselfWhileATemplatesLabelKeepsItsOwnText) {
    LocaleMgr::Reset();
    LocaleMgr::SetTableLoader([](const std::string& code) -> std::optional<std::string> {
        if (code == "en-US") return R"({"Name": "Anna", "Hello": "Hello {0}"})";
        return std::nullopt;
    });
    LocaleMgr::SetLanguageCode("en-US");
    auto* label = Box("Label", {400, 100})->AddComponent<LangText>();
    // With a missing key the key itself serves as the pattern; "Missing_Count" has no {0}, so its
    // number does not appear. The final "Name" case shows that the label recovers after missing
    // and empty keys.
    struct Case {
        std::function<void()> set;
        std::string text;
    } cases[] = {
        {[&] { label->Lang("Missing_Key"); }, "Missing_Key"},
        {[&] { label->Lang("Missing_Count", 3.0f); }, "Missing_Count"},
        {[&] { label->LangLang("Hello", "Missing_Name"); }, "Hello Missing_Name"},
        {[&] { label->LangTemplate("<{0}>", "Missing_Name"); }, "<Missing_Name>"},
        {[&] { label->Lang(""); }, ""},
        {[&] { label->Lang("Name"); }, "Anna"},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(label->text, c.text);
    }
    EXPECT_EQ(LangText::Translate("Missing_Key"), "Missing_Key");
    EXPECT_FALSE(LangText::HasTranslation("Missing_Key"));
    EXPECT_TRUE(LangText::HasTranslation("Name"));

    // A template's label: its text form shows once loaded where the table has the key; where it has none
    // the template's own text stays.
    const char* kTemplate = R"({"format": 1, "root": {"name": "Labels", "children": [
        {"name": "Known", "components": [{"type": "LangText",
            "fields": {"text": "Placeholder", "langType": "Zero", "langCode0": "Name"}}]},
        {"name": "Unknown", "components": [{"type": "LangText",
            "fields": {"text": "Placeholder", "langType": "Zero", "langCode0": "Missing_Key"}}]}]}})";
    auto parsed = engine::Template::Parse(kTemplate, "labels.prefab");
    ASSERT_TRUE(parsed);
    engine::Node* labels = parsed->Instantiate(scene.canvasNode);
    ASSERT_TRUE(labels);
    // No frame runs after Instantiate, so the translation must already be in place when it
    // returns.
    EXPECT_EQ(labels->FindChild("Known")->GetComponent<LangText>()->text, "Anna");
    // Unlike a call to Lang with the same key, which shows the key, loading leaves the placeholder
    // alone.
    EXPECT_EQ(labels->FindChild("Unknown")->GetComponent<LangText>()->text, "Placeholder");
    LocaleMgr::Reset();
}

TEST_F(WidgetKit, ATouchAtAPositionThatIsNotANumberNeverReachesTheUi) {
    // Large enough to cover every point tapped here, so a missing click cannot be put down to a
    // tap beside the button.
    engine::Node* n = Box("Btn", {2000, 4000});
    n->AddComponent<engine::Image>();
    auto* button = n->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    scene.Tap({std::numeric_limits<float>::quiet_NaN(), 300});
    EXPECT_EQ(clicks, 0);
    // The valid tap shows that the button does work and that the rejected touch left no pointer
    // state behind that would block the next one.
    scene.Tap({540, 300});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::test
