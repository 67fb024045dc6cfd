#pragma once
// The effect manager on a test's player, as the game makes it: the standard UI scene, a game manager with the
// shipped bundles, a page manager and an effect manager that loads its templates (and their sprites) out of
// those bundles, unless a test gives a template's text for a path.
#include <map>
#include <string>

#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/bundles/BundleManager.h"
#include "core/bundles/ResMgr.h"
#include "core/data/DataMgr.h"
#include "engine/assets/Template.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/core/bundles/BundleTestEnv.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/ToastPfx.h"
#include "ui/shell/UIMgr.h"

namespace game::test {

class TestPfxMgr : public PfxMgr {
public:
    std::map<std::string, std::string> templates;  // asset path -> template text, before the bundles
    std::map<std::string, int> loads;              // asset path -> instances made

protected:
    engine::Node* Load(const std::string& path, engine::Node* parent) override {
        engine::Node* made = nullptr;
        if (auto it = templates.find(path); it != templates.end()) {
            auto parsed = engine::Template::Parse(it->second, path);
            made = parsed ? parsed->Instantiate(*GetScene()) : nullptr;
        } else {
            made = PfxMgr::Load(path, parent);
        }
        if (made) ++loads[path];
        return made;
    }
};

struct EffectStage {
    BundleTestEnv folders;  // a fresh persistent folder; the streaming assets are the build's
    engine::Player& player;
    engine::Node* canvas = nullptr;
    GameMgr* game = nullptr;
    UIMgr* ui = nullptr;
    TestPfxMgr* pfx = nullptr;

    explicit EffectStage(engine::Player& p) : player(p) {
        engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
        GameSettings::Reset();
        ResMgr::SetRoot("");
        player.MakeCurrent();
        canvas = engine::UISystem::Of(player).CreateStandardScene();
        game = GameMgr::Create();
        game->BundleMgr = BundleManager::Create(game->GetNode());
        const auto init = game->StartRoutine(game->BundleMgr->Init(EBundleRuntimeEnv::Release));
        for (int i = 0; i < 30 && player.Routines().IsRunning(init); ++i) player.RunFrame(1.0f / 60);
        ui = UIMgr::Create(game->GetNode());
        game->UIMgr = ui;
        pfx = game->GetNode()->AddComponent<TestPfxMgr>();
        pfx->Init();
        game->PfxMgr = pfx;
    }
    ~EffectStage() {
        if (GameMgr::Inst == game) {
            if (game->PfxMgr) game->PfxMgr->Release();
            game->PfxMgr = nullptr;
            if (game->UIMgr) game->UIMgr->Release();
            game->UIMgr = nullptr;
            BundleManager::Destroy();
            game->BundleMgr = nullptr;
            GameMgr::Inst = nullptr;
            game->GetNode()->Destroy();
        }
    }
    EffectStage(const EffectStage&) = delete;
    EffectStage& operator=(const EffectStage&) = delete;

    void Frame(float dt = 1.0f / 60) { player.RunFrame(dt); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // The text of the toast on screen; empty when none is.
    std::string ToastText() const {
        ToastPfx* toast = pfx->TrackedToast();
        return toast && toast->_message ? toast->_message->text : std::string();
    }
    int ToastsMade() const {
        auto it = pfx->loads.find("Local/Pfx/Toast/Prefab/ToastPfx.prefab");
        return it == pfx->loads.end() ? 0 : it->second;
    }
    // A node the coin flights can land on, registered as the coin counter.
    engine::Node* CoinCounter(engine::Vec2 canvasPos = {400, 880}) {
        engine::Node* n = canvas->CreateChild("CoinCounter");
        n->AddComponent<engine::RectTransform>()->SetAnchoredPosition(canvasPos);
        ui->AddTransform(PfxMgr::CoinFlyTransform, n);
        return n;
    }
};

}  // namespace game::test
