// The page and view templates as the game ships them: every registered page opens from its template and
// binds every node its binding lists, in static mode (the template's references) and dynamic mode (lookups by
// path); every text of every template fits its rectangle in every language at both screen heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/ResDefine.h"
#include "core/bundles/ResMgr.h"
#include "e2e/InProcessGame.h"
#include "e2e/ShippedTemplates.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/framework/LangText.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/UIMgr.h"

namespace fs = std::filesystem;
using namespace game;
using game::test::InProcessGame;

namespace {

// A returning player at home, so every page can open over the home screen.
void StartAtHome(InProcessGame& game) {
    ASSERT_TRUE(game.RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; }));
    StoreRoot::Inst->Play->LevelIndex = 5;
    ASSERT_TRUE(game.RunUntil([] {
        return GameMgr::Inst && GameMgr::Inst->Initialized() && UIMgr::Inst && UIMgr::Inst->IsOpen(UIType::Home) &&
               UIMgr::Inst->InputEnabled();
    }));
}

// The references a binding holds now (a null field writes nothing).
engine::Json Bound(const engine::Component& binding, const engine::Node* root) {
    engine::Json fields = engine::Json::object();
    engine::TemplateWriter writer(fields, root);
    engine::TemplateFields::Write(binding, writer);
    return fields;
}

// Bound nodes a page moves by design while it shows, by binding class: the journey map's puppy, its paw and the
// current level's idle effect stand on the node in progress. They are left out of the comparisons.
const std::map<std::string, std::vector<std::string>> kTravelling = {
    {"JourneyUI", {"Puppy", "PuppyPaw", "EffectLevelIdle"}}};

bool Travels(const std::string& binding, const std::string& fieldOrPath) {
    auto it = kTravelling.find(binding);
    if (it == kTravelling.end()) return false;
    for (const std::string& name : it->second)
        if (fieldOrPath.rfind(name, 0) == 0 || fieldOrPath.ends_with("/" + name)) return true;
    return false;
}
engine::Json WithoutTravelling(const std::string& binding, engine::Json fields) {
    for (auto it = fields.begin(); it != fields.end();)
        it = Travels(binding, it.key()) ? fields.erase(it) : std::next(it);
    return fields;
}
std::vector<std::string> WithoutTravelling(const std::string& binding, std::vector<std::string> paths) {
    std::erase_if(paths, [&](const std::string& p) { return Travels(binding, p); });
    return paths;
}

// The references the shipped template gives each binding, by binding class.
std::map<std::string, engine::Json> ShippedBindings(const std::string& file) {
    std::map<std::string, engine::Json> out;
    auto text = engine::Files::ReadAll(file);
    if (!text) return out;
    engine::Json doc = engine::Json::parse(*text);
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& n) {
        for (const auto& c : n.value("components", engine::Json::array()))
            if (c.value("type", std::string()) == n.value("name", std::string()) && c.contains("fields"))
                out[c["type"].get<std::string>()] = c["fields"];
        for (const auto& k : n.value("children", engine::Json::array())) walk(k);
    };
    walk(doc["root"]);
    return out;
}

std::string ShippedFile(const std::string& assetPath) {
    if (assetPath.rfind("UI/", 0) == 0) return std::string(WS_BIN_DIR) + "/data/Resources/" + assetPath + ".prefab";
    return std::string(WS_GENERATED_ASSETS) + "/" + assetPath;
}

template <class T>
std::vector<T*> InTree(engine::Node* root) {
    std::vector<T*> all;
    root->GetComponentsInChildren(all, true);
    return all;
}

std::string PathOf(const engine::Node* n, const engine::Node* root) {
    std::string path;
    for (; n && n != root; n = n->Parent()) path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// The smallest size best fit may draw a label at that is meant to be read at this size or larger (px).
constexpr float kReadableText = 24;

// What is wrong with the labels below `root`: a character cut off or missing from the face, a word split
// across lines, a label that does not wrap wider than its rectangle, one that may grow taller than it.
std::vector<std::string> TextFaults(engine::Node* root, const engine::Node* base, const std::string& file,
                                    const std::string& run, int* checked) {
    std::vector<std::string> faults;
    for (engine::Text* t : InTree<engine::Text>(root)) {
        if (t->text.empty()) continue;
        if (checked) ++*checked;
        t->ForceMeshUpdate();
        const auto& info = t->textInfo();
        const engine::Rect r = t->GetNode()->GetComponent<engine::RectTransform>()->rect();
        const std::string where = file + ": " + PathOf(t->GetNode(), base) + " \"" + t->text + "\" (" + run + ")";
        int cut = 0;
        for (const auto& c : info.characters)
            if (!c.isVisible && c.character != u' ' && c.character != u'\n' && c.character != 0xA0) ++cut;
        if (cut) faults.push_back(where + ": " + std::to_string(cut) + " characters cut off or missing");
        // A line that starts in the middle of a word: the word did not fit its line.
        auto breaks = [](char16_t c) { return c == u' ' || c == u'\n' || c == 0xA0 || c == u'-' || c == u'/'; };
        for (size_t l = 1; l < info.lines.size(); ++l) {
            const int first = info.lines[l].firstChar;
            if (first <= 0 || first >= info.characterCount()) continue;
            if (!breaks(info.characters[first - 1].character) && !breaks(info.characters[first].character)) {
                faults.push_back(where + ": a word is split across lines");
                break;
            }
        }
        // Best fit may shrink a label, but not out of reading size.
        if (t->resizeTextForBestFit && t->resizeTextMaxSize >= kReadableText && t->fontSizeUsed() < kReadableText)
            faults.push_back(where + ": shrunk to " + std::to_string(static_cast<int>(t->fontSizeUsed())) +
                             " px, below the readable " + std::to_string(static_cast<int>(kReadableText)));
        if (t->horizontalOverflow == engine::HorizontalWrapMode::Overflow && info.width > r.width + 1)
            faults.push_back(where + ": " + std::to_string(static_cast<int>(info.width)) + " wide in a rectangle of " +
                             std::to_string(static_cast<int>(r.width)));
        if (t->verticalOverflow == engine::VerticalWrapMode::Overflow && info.height > r.height + 1)
            faults.push_back(where + ": " + std::to_string(static_cast<int>(info.height)) + " tall in a rectangle of " +
                             std::to_string(static_cast<int>(r.height)));
    }
    return faults;
}

// A button's label that fits but reads badly: on two lines, or so wide that less than three tenths of the button's
// height is left clear at either end (the face's rounded ends and rim take most of that).
std::vector<std::string> CrampedButtonLabels(engine::Node* root, const engine::Node* base, const std::string& file,
                                             const std::string& run) {
    std::vector<std::string> faults;
    for (engine::Text* t : InTree<engine::Text>(root)) {
        engine::Node* button = t->GetNode()->Parent();
        auto* face = button ? button->GetComponent<engine::Image>() : nullptr;
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (t->text.empty() || !face || !face->sprite || !rect || !button->GetComponent<engine::Button>()) continue;
        if ((face->sprite->name + face->sprite->assetPath).find("btn_") == std::string::npos) continue;
        t->ForceMeshUpdate();
        const auto& info = t->textInfo();
        const std::string where = file + ": " + PathOf(t->GetNode(), base) + " \"" + t->text + "\" (" + run + ")";
        if (info.lines.size() > 1) faults.push_back(where + ": wraps on its button");
        const engine::Rect b = rect->rect();
        const float clear = (b.width - info.width) / 2;
        if (clear < b.height * 0.3f)
            faults.push_back(where + ": " + std::to_string(static_cast<int>(clear)) +
                             " px clear at its ends on a button " + std::to_string(static_cast<int>(b.height)) +
                             " tall");
    }
    return faults;
}

// A title on a dialog's ribbon reads as one line: wrapped, best fit halves it and it stands in two cramped rows
// on a face made for one. The ribbon is the label's parent picture (`panel_title`).
std::vector<std::string> WrappedRibbonTitles(engine::Node* root, const engine::Node* base, const std::string& file,
                                             const std::string& run) {
    std::vector<std::string> faults;
    for (engine::Text* t : InTree<engine::Text>(root)) {
        engine::Node* ribbon = t->GetNode()->Parent();
        auto* face = ribbon ? ribbon->GetComponent<engine::Image>() : nullptr;
        if (t->text.empty() || !face || !face->sprite) continue;
        if ((face->sprite->name + face->sprite->assetPath).find("panel_title") == std::string::npos) continue;
        t->ForceMeshUpdate();
        if (t->textInfo().lines.size() > 1)
            faults.push_back(file + ": " + PathOf(t->GetNode(), base) + " \"" + t->text + "\" (" + run +
                             "): wraps on its ribbon");
    }
    return faults;
}

}  // namespace

// The check itself, on labels made to fail: a long word in a narrow line, a text cut off below its box,
// a label that grows out of its box, a word too long for its wrapping line, one that best fit brings back
// inside at a readable size and one that it shrinks below it.
TEST(PageTemplates, TheTextCheckFindsLabelsThatOverflowOrAreCutOff) {
    InProcessGame game;
    StartAtHome(game);
    auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/tests/fixtures/ui/text_fit_faults.json");
    ASSERT_TRUE(text);
    auto t = engine::Template::Parse(*text, "text_fit_faults.json");
    ASSERT_TRUE(t);
    engine::Node* root = t->Instantiate(UIMgr::Inst->GetLayerTransform(UILayer::DialogHigh));
    ASSERT_TRUE(root);
    game.Frame();
    int checked = 0;
    auto faults = TextFaults(root, root->Parent(), "fixture", "en-US", &checked);
    EXPECT_EQ(checked, 6);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    ASSERT_EQ(faults.size(), 5u) << all;
    EXPECT_NE(faults[0].find("Wide \"Blessings\" (en-US): "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(" wide in a rectangle of 120"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("Cut \""), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("characters cut off or missing"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("Tall \""), std::string::npos) << faults[2];
    EXPECT_NE(faults[2].find(" tall in a rectangle of 60"), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find("Split \""), std::string::npos) << faults[3];
    EXPECT_NE(faults[3].find("a word is split across lines"), std::string::npos) << faults[3];
    EXPECT_NE(faults[4].find("Shrunk \""), std::string::npos) << faults[4];
    EXPECT_NE(faults[4].find("px, below the readable 24"), std::string::npos) << faults[4];
}

// The button check on buttons made to fail: a label wrapped onto two lines and one that best fit squeezes
// between the button's ends; a short label and a label on a plain picture pass.
TEST(PageTemplates, TheButtonCheckFindsWrappedAndCrampedLabels) {
    InProcessGame game;
    StartAtHome(game);
    auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/tests/fixtures/ui/button_label_faults.json");
    ASSERT_TRUE(text);
    auto t = engine::Template::Parse(*text, "button_label_faults.json");
    ASSERT_TRUE(t);
    engine::Node* root = t->Instantiate(UIMgr::Inst->GetLayerTransform(UILayer::DialogHigh));
    ASSERT_TRUE(root);
    game.Frame();
    auto faults = CrampedButtonLabels(root, root->Parent(), "fixture", "en-US");
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    ASSERT_EQ(faults.size(), 2u) << all;
    EXPECT_NE(faults[0].find("Wrapped/Label \"Privacy and terms\" (en-US): wraps on its button"), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("Cramped/Label \"Continuously\" (en-US): 37 px clear at its ends on a button 136 tall"),
              std::string::npos)
        << faults[1];
}

// The ribbon check on titles made to fail: a long title that wraps on its ribbon; one that shrinks onto one line,
// a short one, and a long text on a plain panel pass.
TEST(PageTemplates, TheRibbonCheckFindsAWrappedTitle) {
    InProcessGame game;
    StartAtHome(game);
    auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/tests/fixtures/ui/ribbon_title_faults.json");
    ASSERT_TRUE(text);
    auto t = engine::Template::Parse(*text, "ribbon_title_faults.json");
    ASSERT_TRUE(t);
    engine::Node* root = t->Instantiate(UIMgr::Inst->GetLayerTransform(UILayer::DialogHigh));
    ASSERT_TRUE(root);
    game.Frame();
    auto faults = WrappedRibbonTitles(root, root->Parent(), "fixture", "en-US");
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    ASSERT_EQ(faults.size(), 1u) << all;
    EXPECT_NE(faults[0].find("Wrapped/Title \"Pengalaman yang Dipersonalisasi\" (en-US): wraps on its ribbon"),
              std::string::npos)
        << faults[0];
}

TEST(PageTemplates, EveryRegisteredPageOpensFromItsTemplateAndBindsEveryNode) {
    InProcessGame game;
    engine::LogCapture logs;
    StartAtHome(game);
    UIMgr* ui = UIMgr::Inst;
    int pages = 0;
    for (const BaseUIType* type : BaseUIType::Values()) {
        const UIInfo* info = ui->FindInfo(*type);
        if (!info) continue;
        ++pages;
        if (!ui->IsOpen(*type)) ui->OpenPage(*type);
        game.RunUntil([] { return false; }, 70);
        BasePage* page = ui->GetPage(*type, true);
        ASSERT_NE(page, nullptr) << type->Value;
        // The interstitial loading page hands its show over after half a second and closes itself; so does the
        // dictionary at home, where no word has been found, and the box animation's page once it has played.
        if (type != &UIType::LoadingInter && type != &UIType::GameDictionary && type != &UIType::PlayAnimGuide) {
            EXPECT_TRUE(ui->IsOpen(*type)) << type->Value;
        }
        // Built from its template, bound by its generated class (not a plain page of its layer).
        ASSERT_NE(page->BaseUI, nullptr) << type->Value;
        EXPECT_EQ(page->BaseUI->ClassName(), info->BaseUI) << type->Value;
        auto shipped = ShippedBindings(ShippedFile(ResDefine::UIAssets(info->BaseUI)));
        ASSERT_TRUE(shipped.count(info->BaseUI)) << type->Value << ": no shipped template";
        // Static mode: every listed node and component is there.
        const std::string& b = info->BaseUI;
        EXPECT_EQ(WithoutTravelling(b, Bound(*page->BaseUI, page->GetNode())), WithoutTravelling(b, shipped[b]))
            << type->Value;
        // Dynamic mode finds the same ones by path.
        page->BaseUI->Create();
        EXPECT_EQ(WithoutTravelling(b, page->BaseUI->MissingPaths()), std::vector<std::string>{}) << type->Value;
        EXPECT_EQ(WithoutTravelling(b, Bound(*page->BaseUI, page->GetNode())), WithoutTravelling(b, shipped[b]))
            << type->Value << " (dynamic)";
        // Bindings inside the page (the level-finish part) bind as well.
        for (auto* inner : InTree<BaseUI>(page->GetNode())) {
            if (inner == page->BaseUI) continue;
            ASSERT_TRUE(shipped.count(std::string(inner->ClassName()))) << inner->ClassName();
            EXPECT_EQ(Bound(*inner, page->GetNode()), shipped[std::string(inner->ClassName())]) << inner->ClassName();
        }
        const bool shell = type == &UIType::Home || type == &UIType::Top || type == &UIType::HomeNavigation ||
                           type == &UIType::Background || type == &UIType::Loading;
        if (!shell) ui->ClosePage(*type, true, false);
        game.RunUntil([] { return false; }, 10);
    }
    EXPECT_EQ(pages, 42);
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"[GameDictionaryPage] UpdateDictionary error"});
}

// Every label of every page and view template, in each language, fits its rectangle: no character is cut
// off or missing from the face, a label that does not wrap is no wider than its rectangle, and one that may
// grow is no taller. Best fit shrinks a label down to its minimum size first.
TEST(PageTemplates, EveryTextFitsItsRectangleInEveryLanguage) {
    InProcessGame game;
    StartAtHome(game);
    UIMgr* ui = UIMgr::Inst;
    engine::Node* stage = ui->GetLayerTransform(UILayer::DialogHigh)->CreateChild("TextFit");
    stage->AddComponent<engine::RectTransform>()->Stretch();
    const std::vector<std::string> templates = game::test::ShippedTemplatePaths();
    ASSERT_GT(templates.size(), 60u);

    std::vector<std::string> faults;
    int texts = 0;
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        game.player->SetScreenSize(w, h);
        game.Frame();
        for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
            LocaleMgr::SetLanguageCode(lang);
            for (const auto& path : templates) {
                engine::Node* root = game::test::BuildShippedTemplate(path, stage);
                if (!root) {
                    faults.push_back(path + " cannot be built");
                    continue;
                }
                game.Frame();
                const std::string where = std::string(lang) + ", " + std::to_string(w) + "x" + std::to_string(h);
                for (auto& f : TextFaults(root, stage, path, where, &texts)) faults.push_back(f);
                for (auto& f : CrampedButtonLabels(root, stage, path, where)) faults.push_back(f);
                for (auto& f : WrappedRibbonTitles(root, stage, path, where)) faults.push_back(f);
                // Labels with a fixed text show it in the language of the run.
                for (LangText* t : InTree<LangText>(root)) {
                    const LangInfo& form = t->Info();
                    const std::string translated = LocaleMgr::TranslateFromLocaleKey(form.LangCode0);
                    if (form.LangType == LangType::Zero && !translated.empty() && t->text != translated)
                        faults.push_back(path + ": " + PathOf(t->GetNode(), stage) + " shows \"" + t->text +
                                         "\", not its text in " + lang);
                }
                game::test::ReleaseShippedTemplate(path, root);
            }
        }
    }
    EXPECT_GT(texts, 1000);
    for (const auto& f : faults) ADD_FAILURE() << f;
}
