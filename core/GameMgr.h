#pragma once
// The one game manager, on the scene object "GameManager": it creates, holds, ticks and releases the
// long-lived managers, runs the per-frame and per-second ticks once start-up is done, and saves.
#include <memory>

#include "core/ConfigMgr.h"
#include "core/NetTimeMgr.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreMgr.h"
#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "platform/device/VibrateMgr.h"

namespace game {

class BundleManager;
class PfxMgr;
class SoundMgr;
class UIMgr;

class GameMgr : public engine::Component, public GameSave {
    ENGINE_COMPONENT(GameMgr)
public:
    static constexpr const char* ObjectName = "GameManager";
    static inline GameMgr* Inst = nullptr;

    std::unique_ptr<::game::NetTimeMgr> NetTimeMgr;
    ::game::BundleManager* BundleMgr = nullptr;
    std::unique_ptr<::game::ConfigMgr> ConfigMgr;
    std::unique_ptr<::game::StoreMgr> StoreMgr;
    std::unique_ptr<::game::DataMgr> DataMgr;
    ::game::UIMgr* UIMgr = nullptr;
    ::game::PfxMgr* PfxMgr = nullptr;
    ::game::SoundMgr* SoundMgr = nullptr;
    std::unique_ptr<::game::VibrateMgr> VibrateMgr;
    // While true the play screens stop adding frame time to the level's play time.
    bool IsLogicPause = false;
    // The next key or touch press clears it again.
    void UpdateLogicPause(bool pause) { IsLogicPause = pause; }

    ::game::EnvDataMgr* EnvDataMgr() const { return DataMgr ? DataMgr->EnvDataMgr.get() : nullptr; }
    ::game::SettingsDataMgr* SettingsDataMgr() const { return DataMgr ? DataMgr->SettingsDataMgr.get() : nullptr; }

    // Makes the "GameManager" object with the run's services; a second call logs and keeps the first. Without a
    // context (tests of start-up pieces) it makes one of its own, whose save is this manager's.
    static GameMgr* Create(GameContext& context);
    static GameMgr* Create();
    GameContext& Context() { return *_context; }

    engine::Routine PreInit();
    engine::Routine Init();
    engine::Routine PreLoad();
    void BeginGame();
    void OpenHomePage();
    // Writes the store, but only once start-up has finished.
    void SaveGame() override;
    engine::Routine ReloadGame();
    void Release();

    bool Initialized() const { return _initialized; }
    // The one-second tick: adds the frame's time and answers whether a second has run over (at most one a
    // frame; a longer backlog carries into the next frames).
    static bool AccumulateSecond(float& time, float deltaTime);
    float SecondAccumulator() const { return _time; }

    // The start of a main level straight from the loading page, for a player still on level 1; the main
    // play flow installs it.
    static inline void (*StartMainPlayFromLoading)() = nullptr;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The per-frame and per-second messages from one frame's time.
    void EventTick(float deltaTime);
    engine::Routine LoadPages();

    bool _initialized = false;
    float _time = 0;
    std::unique_ptr<GameContext> _ownContext;
    GameContext* _context = nullptr;
};

}  // namespace game
