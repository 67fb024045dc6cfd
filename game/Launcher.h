#pragma once
// The component of the first scene that starts everything, one step per frame.
#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

namespace game {

struct GameContext;

class Launcher : public engine::Component {
    ENGINE_COMPONENT(Launcher)
public:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    engine::Routine StartUp();
    bool Finished() const { return _finished; }

    // The run's services, handed over by the game's boot before the first frame; without, the game manager
    // makes its own.
    GameContext* Context = nullptr;

private:
    bool _finished = false;
};

}  // namespace game
