#pragma once
// Tries effects outside the game: the effect behaviours placed under this node are hidden when it starts and
// played in place, each on its own settings, when the show button asks. A behaviour whose node carries a
// PfxPos starts at its origin marker and moves to its target marker. Nothing is loaded, re-parented, sorted
// or recycled: a played effect is hidden again at its end.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "ui/effects/PfxBehaviour.h"
#include "ui/effects/PfxInfo.h"

namespace game {

class PfxPreview : public engine::Component {
    ENGINE_COMPONENT(PfxPreview)
public:
    // Collects the active behaviours below and hides them.
    void Start() override;
    // The show button: plays every collected behaviour.
    void OnClickShowBtn();
    // Plays one behaviour on its own settings; the request it runs under.
    PfxInfo Show(PfxBehaviour* behaviour);
    // Stops the preview of that request (its node stays as it is).
    void RecyclePfx(const PfxInfo& info);

    const std::vector<engine::Handle<PfxBehaviour>>& Behaviours() const { return _pfxBehaviours; }
    bool IsPlaying(uint32_t id) const { return _routines.count(id) != 0; }

private:
    void Collect();
    engine::Routine PreviewRoutine(PfxInfo r, engine::Handle<PfxBehaviour> handle);

    bool _collected = false;
    std::vector<engine::Handle<PfxBehaviour>> _pfxBehaviours;
    std::unordered_map<uint32_t, engine::RoutineId> _routines;
};

}  // namespace game
