// A dialog over a full page, drawn headless through the software renderer: the page below shows through
// the dialog's dim backdrop, darkened, while the dialog's own panel is drawn as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/ui/GamePageTestScene.h"

namespace game::test {
namespace {

bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

TEST(Backdrop, ADialogOverAPageDimsThePageBelowIt) {
    PageTestScene scene;
    TestGamePage::Kind = &PopupType::Part;
    TestGamePage::Log = nullptr;
    auto* ui = TestGameUIMgr::Make(scene.player.GetScene());
    ui->OpenPage(TestUIType::Screen());
    // The page below: a green field over the whole screen.
    engine::Node* content = ui->GetPage(TestUIType::Screen(), true)->BaseUI->Content->GetNode();
    engine::Node* field = content->CreateChild("Field");
    field->AddComponent<engine::RectTransform>()->Stretch();
    field->AddComponent<engine::Image>()->color = {0.3f, 0.7f, 0.4f, 1};
    field->SetSiblingIndex(0);
    scene.Run(0.5f);

    auto before = engine::SdlRenderer::Software(270, 480);
    ASSERT_TRUE(before);
    engine::UISystem::Of(scene.player).Render(*before);
    EXPECT_TRUE(Near(before->ReadPixel(20, 20), {0.3f, 0.7f, 0.4f, 1}));

    ui->OpenPage(TestUIType::DialogA());
    scene.Run(0.5f);
    auto after = engine::SdlRenderer::Software(270, 480);
    engine::UISystem::Of(scene.player).Render(*after);
    // Outside the dialog's panel: the field under black at 200/255.
    const float keep = 1 - 0.78431374f;
    EXPECT_TRUE(Near(after->ReadPixel(20, 20), {0.3f * keep, 0.7f * keep, 0.4f * keep, 1}));
    // The dialog's panel in the middle, undimmed.
    EXPECT_TRUE(Near(after->ReadPixel(135, 240), {0.95f, 0.9f, 0.8f, 1}));

    const auto file = std::filesystem::temp_directory_path() / "ws-dialog-backdrop.png";
    ASSERT_TRUE(after->SavePng(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    if (!std::getenv("WS_KEEP_SCREENSHOTS")) std::filesystem::remove(file);
    ui->Release();
    scene.Frame();
}

}  // namespace
}  // namespace game::test
