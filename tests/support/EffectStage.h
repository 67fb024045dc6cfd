#pragma once
// The effect manager on a test's player, as the game makes it: the standard UI scene, a game manager with a
// page manager and an effect manager whose templates come straight from assets/ (or from texts a test
// gives for a path), without the bundle system.
#include <map>
#include <string>

#include "core/GameMgr.h"
#include "core/data/DataMgr.h"
#include "engine/assets/Template.h"
#include "engine/io/Files.h"
#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/ToastPfx.h"
#include "ui/shell/UIMgr.h"

namespace game::test {

class TestPfxMgr : public PfxMgr {
public:
    std::map<std::string, std::string> templates;  // asset path -> template text, before assets/
    std::map<std::string, int> loads;              // asset path -> instances made

protected:
    engine::Node* Load(const std::string& path, engine::Node*) override {
        std::string text;
        if (auto it = templates.find(path); it != templates.end()) {
            text = it->second;
        } else if (auto file = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/" + path, 8u << 20)) {
            text = *file;
        } else {
            return nullptr;
        }
        auto parsed = engine::Template::Parse(text, path);
        if (!parsed) return nullptr;
        ++loads[path];
        return parsed->Instantiate(*GetScene());
    }
};

struct EffectStage {
    engine::Player& player;
    engine::Node* canvas = nullptr;
    GameMgr* game = nullptr;
    UIMgr* ui = nullptr;
    TestPfxMgr* pfx = nullptr;

    explicit EffectStage(engine::Player& p) : player(p) {
        player.MakeCurrent();
        canvas = engine::UISystem::Of(player).CreateStandardScene();
        game = GameMgr::Create();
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
            GameMgr::Inst = nullptr;
            DataMgr::SaveGame = nullptr;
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
