#pragma once
// The whole game booted in the test's own process, on clocks the test moves, with a fresh save folder.
// Everything the start-up makes that outlives the player is put back when it goes.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/Messager.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameApp.h"
#include "platform/abtest/ABTestManager.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/ads/AdMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/ids/DravikMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "platform/privacy/PrivacyPolicyManager.h"
#include "platform/push/PushMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/views/PanelView.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/ToastPfx.h"
#include "ui/shell/UIMgr.h"

namespace game::test {

// A node's rectangle on screen, in pixels from the bottom left.
inline engine::Rect ScreenRectOf(engine::Player& player, const engine::Node* node) {
    const auto* rt = node->GetComponent<engine::RectTransform>();
    const auto corners = rt->GetWorldCorners();
    const auto& ui = engine::UISystem::Of(player);
    const engine::Vec2 a = ui.WorldToScreen({corners[0].x, corners[0].y});
    const engine::Vec2 b = ui.WorldToScreen({corners[2].x, corners[2].y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Two rectangles share some area (touching edges do not count).
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct InProcessGame {
    std::string dir, previousSave, previousData;
    bool ownsDir = true;
    engine::ManualDeviceClock device;
    engine::ManualRealClock real;
    std::unique_ptr<engine::ScopedClocks> clocks;
    std::unique_ptr<engine::Player> player;
    GameApp app;

    // `deviceSettings` becomes the save folder's device.json, over the shipped one: an object, or its JSON text.
    // With `saveDir` the game starts on that folder as a next process would, and leaves it in place.
    explicit InProcessGame(engine::DateTime start = engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0),
                           const engine::Json& deviceSettings = nullptr, const std::string& saveDir = "")
        : device(start) {
        if (saveDir.empty()) {
            char tmpl[] = "/tmp/ws-game-XXXXXX";
            dir = mkdtemp(tmpl);
        } else {
            dir = saveDir;
            ownsDir = false;
        }
        if (deviceSettings.is_object()) engine::Files::WriteAll(dir + "/device.json", deviceSettings.dump());
        if (deviceSettings.is_string())
            engine::Files::WriteAll(dir + "/device.json", deviceSettings.get<std::string>());
        previousSave = engine::Paths::PersistentDataPath();
        previousData = engine::Paths::StreamingAssetsPath();
        engine::Paths::SetPersistentDataPath(dir);
        engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
        engine::PrefStore::ResetShared();
        engine::AudioSystem::UseNull();
        Messager::Reset();
        clocks = std::make_unique<engine::ScopedClocks>(&device, &real);
        player = std::make_unique<engine::Player>();
        app.Boot(*player);
    }
    ~InProcessGame() {
        app.Shutdown(*player);
        player.reset();
        clocks.reset();
        AbTestMgr::Destroy();
        ABTestManager::ResetForTests();
        NelvarMgr::Release();
        NelvarManager::ResetForTests();
        DravikMgr::Release();
        QuintarisDRAVIK::ResetForTests();
        AdTrackerMgr::Release();
        AdMgr::Release();
        PushMgr::Release();
        AIHelpMgr::Release();
        DeepLinkingMgr::Release();
        PrivacyPolicyManager::ResetForTests();
        AnalyzeMgr::ResetForTests();
        StoreRoot::SetInst(nullptr);
        Messager::Reset();
        engine::Paths::SetPersistentDataPath(previousSave);
        engine::Paths::SetStreamingAssetsPath(previousData);
        engine::PrefStore::ResetShared();
        if (ownsDir) std::filesystem::remove_all(dir);
    }
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    void Frame() {
        device.Advance(1 / 60.0);
        real.Advance(1 / 60.0);
        player->RunFrame(1 / 60.0f);
    }
    // A finger's tap at the centre of a node on screen (down one frame, up the next); false when the node
    // is not on screen.
    bool Tap(const engine::Node* node) {
        auto at = node ? engine::UISystem::Of(*player).ScreenCentreOf(node) : std::nullopt;
        if (!at) return false;
        player->Input().PushPointer(engine::PointerPhase::Down, *at);
        Frame();
        player->Input().PushPointer(engine::PointerPhase::Up, *at);
        Frame();
        return true;
    }
    // A finger's press, move or release at a screen point, and the frame that takes it.
    void Touch(engine::PointerPhase phase, engine::Vec2 at) {
        player->Input().PushPointer(phase, at);
        Frame();
    }
    // A press on `from`, a move in `steps` even steps to `to`, a release there.
    void Swipe(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        Touch(engine::PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i)
            Touch(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, float(i) / float(steps)));
        Touch(engine::PointerPhase::Up, to);
    }
    void KeyBack() {
        player->Input().PushKey(engine::Key::Back);
        Frame();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // The screen as the software renderer draws it.
    bool Screenshot(const std::string& file) {
        auto renderer = engine::SdlRenderer::Software(player->ScreenWidth(), player->ScreenHeight());
        if (!renderer) return false;
        engine::UISystem& ui = engine::UISystem::Of(*player);
        ui.RunLayout();
        ui.Collect();
        ui.Render(*renderer);
        return renderer->SavePng(file);
    }
    // A tap, and the short lock the game's buttons answer after (their click runs once it has gone).
    bool Click(const engine::Node* node) {
        const bool tapped = Tap(node);
        Run(0.15f);
        return tapped;
    }
    // The page is open and not animating.
    static bool Shown(const BaseUIType& type) {
        BasePage* page = UIMgr::Inst ? UIMgr::Inst->GetPage(type, true) : nullptr;
        return page && page->IsOpening && !page->IsPlaying;
    }
    // A returning player: `edit` changes the save that start-up has just loaded, and start-up goes on through
    // the opening to the home page, shown. False when it does not get there.
    bool ReachHome(const std::function<void(StoreRoot&)>& edit) {
        if (!RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; })) return false;
        // The one-time guides of the levels before were seen; a test of a guide sets its flag back.
        StoreRoot& root = *StoreRoot::Inst;
        root.Play->HasShowShuffleGuide = root.Play->HasShowHintGuide = root.Play->HasShowFireworkGuide = true;
        if (root.Butterfly) root.Butterfly->IsShowHelpGuide = true;
        if (root.Journey) root.Journey->AlreadyShownNewbieGuide = true;
        edit(root);
        if (!RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); })) return false;
        return RunUntil([] { return Shown(UIType::Home); }, 300);
    }
    // From home, Play starts the next level, as the player starts it; true once its board takes touches.
    bool StartLevelFromHome() {
        engine::Node* play = player->GetScene().FindActive("Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play");
        if (!play || !Click(play)) return false;
        return RunUntil([] {
            auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
            return page && page->IsOpening && !page->IsPlaying && page->GetPanelView() &&
                   page->GetPanelView()->CanTouch() && UIMgr::Inst->InputEnabled();
        });
    }
    // The text of the toast on screen; empty when none is.
    static std::string ToastText() {
        PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
        ToastPfx* toast = pfx ? pfx->TrackedToast() : nullptr;
        return toast && toast->_message ? toast->_message->text : std::string();
    }
    // The save the game last wrote to its folder (the slot its flag names), decoded; nothing when there is none
    // or it does not decode.
    std::unique_ptr<StoreRoot> SavedOnDisk() const {
        StoreFile file(StoreMgr::FileName, GameSettings::GetString("StoreSecret"));
        const auto text = file.Load();
        if (!text) return nullptr;
        auto saved = std::make_unique<StoreRoot>();
        if (!StoreSerializer::TryDecode(*text, *saved)) return nullptr;
        return saved;
    }
    // Frames until `done` holds; false after `limit` frames.
    template <class F>
    bool RunUntil(F done, int limit = 1500) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

}  // namespace game::test
