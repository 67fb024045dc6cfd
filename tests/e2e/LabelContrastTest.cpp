// Every label of the shipped page and view templates can be read against the face it sits on, in every
// language: the WCAG contrast of its colour and the face's colour (the middle of the picture under it, tinted
// by its image) is at least 4.5 : 1, or 3 : 1 for text drawn at 24 pt (32 px) and more. A long translation
// that best fit shrinks under 32 px needs the stricter limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/ResMgr.h"
#include "e2e/InProcessGame.h"
#include "e2e/ShippedTemplates.h"
#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIMgr.h"

namespace fs = std::filesystem;
using namespace game;
using game::test::BuildShippedTemplate;
using game::test::InProcessGame;
using game::test::ReleaseShippedTemplate;
using game::test::ShippedTemplatePaths;

namespace {

double Channel(float c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const engine::Color& c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(const engine::Color& a, const engine::Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(LabelContrast, TheLuminanceRuleMatchesKnownPairs) {
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-6);
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0, 1e-6);
    // White on the pale sage face: far below the limit.
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {0x86 / 255.f, 0xB8 / 255.f, 0x8F / 255.f, 1}), 2.27, 0.01);
}

engine::Rect WorldRect(const engine::Node* n) {
    const auto c = n->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}

// The colour of an image's picture at a world point: the sprite's pixel there, tinted; nothing where the
// picture is (nearly) clear or keeps no pixels.
std::optional<engine::Color> FaceAt(const engine::Image* image, engine::Vec2 world) {
    if (!image->Enabled() || !image->sprite || !image->sprite->texture) return {};
    const engine::Sprite& s = *image->sprite;
    if (s.texture->Pixels().empty()) return {};
    const engine::Rect r = WorldRect(image->GetNode());
    if (!r.Contains(world) || r.width <= 0 || r.height <= 0) return {};
    // Sliced pictures keep their borders; the face is their middle, which is where labels sit.
    const int x = static_cast<int>(s.rect.x + s.rect.width / 2), y = static_cast<int>(s.rect.y + s.rect.height / 2);
    const engine::Color p = s.texture->PixelAt(x, y);
    const engine::Color tint = image->color;
    if (p.a * tint.a < 0.6f) return {};
    return engine::Color{p.r * tint.r, p.g * tint.g, p.b * tint.b, 1};
}

// The topmost picture of a shown subtree at a world point: children draw over their parent, later ones
// over earlier ones.
std::optional<engine::Color> TopFaceIn(const engine::Node* node, engine::Vec2 at) {
    if (!node->ActiveSelf()) return {};
    for (size_t i = node->ChildCount(); i-- > 0;)
        if (auto face = TopFaceIn(node->Child(i), at)) return face;
    const auto* image = node->GetComponent<engine::Image>();
    return image ? FaceAt(image, at) : std::nullopt;
}

// The face under a label: the nearest picture drawn before it, from its earlier siblings and its parents up.
std::optional<engine::Color> FaceUnder(const engine::Node* label, const engine::Node* root, engine::Vec2 at) {
    const engine::Node* node = label;
    while (node && node != root) {
        const engine::Node* parent = node->Parent();
        if (!parent) break;
        size_t index = 0;
        while (index < parent->ChildCount() && parent->Child(index) != node) ++index;
        for (size_t i = index; i-- > 0;) {
            if (auto face = TopFaceIn(parent->Child(i), at)) return face;
        }
        if (const auto* image = parent->GetComponent<engine::Image>())
            if (auto face = FaceAt(image, at)) return face;
        node = parent;
    }
    return {};
}

std::string PathOf(const engine::Node* n, const engine::Node* root) {
    std::string path;
    for (; n && n != root; n = n->Parent()) path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Checks the labels under `root` against the face drawn under each (a template's inactive ones too when
// `inactive`, for a page that lights them later); a fault names the label, `where` and the shortfall. Returns how
// many labels had a face to check.
int CheckLabels(const engine::Node* root, const engine::Node* base, bool inactive, const std::string& where,
                std::vector<std::string>& faults) {
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren(texts, inactive);
    int checked = 0;
    for (engine::Text* text : texts) {
        if (text->text.empty() || text->color.a < 0.5f) continue;
        if (!inactive && !text->GetNode()->ActiveInHierarchy()) continue;
        const auto face = FaceUnder(text->GetNode(), base, WorldRect(text->GetNode()).center());
        if (!face) continue;
        ++checked;
        const double limit = text->fontSizeUsed() >= 32 ? 3.0 : 4.5;
        const double contrast = Contrast(text->color, *face);
        if (contrast + 1e-3 < limit) {
            char line[96];
            std::snprintf(line, sizeof line, " %.2f : 1 (needs %.1f), face #%02X%02X%02X", contrast, limit,
                          static_cast<int>(std::lround(face->r * 255)), static_cast<int>(std::lround(face->g * 255)),
                          static_cast<int>(std::lround(face->b * 255)));
            faults.push_back(where + PathOf(text->GetNode(), base) + " \"" + text->text + "\" (" +
                             std::to_string(static_cast<int>(text->fontSizeUsed())) + " px)" + line);
        }
    }
    return checked;
}

TEST(LabelContrast, EveryLabelOfTheShippedTemplatesReadsAgainstItsFace) {
    InProcessGame game;
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) { root.Play->LevelIndex = 5; }));
    engine::Node* stage = UIMgr::Inst->GetLayerTransform(UILayer::DialogHigh)->CreateChild("Contrast");
    stage->AddComponent<engine::RectTransform>()->Stretch();
    const std::vector<std::string> templates = ShippedTemplatePaths();
    ASSERT_GT(templates.size(), 60u);

    int checked = 0;
    std::vector<std::string> faults;
    for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
        LocaleMgr::SetLanguageCode(lang);
        for (const auto& path : templates) {
            engine::Node* root = BuildShippedTemplate(path, stage);
            ASSERT_TRUE(root) << path;
            game.Frame();
            checked += CheckLabels(root, stage, true, path + " (" + lang + "): ", faults);
            ReleaseShippedTemplate(path, root);
        }
    }
    LocaleMgr::SetLanguageCode("en-US");
    EXPECT_GT(checked, 500);
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// The bottom bar as the player sees it: the lit tab's name on its lit panel, at home and on the map, where the
// template alone shows neither (the panel is off until the page lights it).
TEST(LabelContrast, TheBottomBarsLitTabReadsAgainstItsPanel) {
    InProcessGame game;
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        root.Play->LevelIndex = 25;
        root.Play->HasShowNewbieLast = true;
        root.Journey->IsJourneyUnlock = true;
        root.Journey->AlreadyShownNewbieGuide = true;
    }));
    const engine::Node* scene = nullptr;  // faces from the whole screen, up to the canvas
    engine::Node* bar = game.player->GetScene().FindActive("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar");
    ASSERT_TRUE(bar);
    auto lit = [&](const char* tab) {
        engine::Node* text = bar->FindChild(tab)->FindChild("SelectedText");
        return text && text->ActiveInHierarchy();
    };
    std::vector<std::string> faults;
    ASSERT_TRUE(lit("HomeBtnItem"));
    EXPECT_GE(CheckLabels(bar, scene, false, "", faults), 2);
    ASSERT_TRUE(game.Click(bar->FindChild("JourneyBtnItem")));
    ASSERT_TRUE(
        game.RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
    ASSERT_TRUE(lit("JourneyBtnItem"));
    EXPECT_GE(CheckLabels(bar, scene, false, "", faults), 2);
    for (const auto& f : faults) ADD_FAILURE() << f;
}

}  // namespace
