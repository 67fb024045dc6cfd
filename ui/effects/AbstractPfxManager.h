#pragma once
// The engine that shows effects: a request takes an instance of its type's template (parked or freshly
// loaded), lets the template's settings override the request, places it, and runs the show routine (delay,
// enter hook, stay, move and scale, exit hook, finish callback, recycling). A subclass registers the types'
// asset paths, says which types are parked for reuse, and loads templates.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "ui/effects/PfxBehaviour.h"
#include "ui/effects/PfxInfo.h"

namespace game {

class AbstractPfxManager : public engine::Component {
public:
    void InitInternal(engine::Node* uiParent, engine::Node* worldParent);
    // The first path given for a type wins.
    void AddDesc(int pfxType, const std::string& assetPath);
    // Creates the instance and starts its show routine; its first step runs before Show returns.
    void Show(PfxInfo info);
    // Creates, places and registers an instance without a routine; `info` is updated in place. The caller
    // animates it and ends it with RecyclePfx.
    PfxBehaviour* CreatePfx(PfxInfo& info);
    // Ends the effect with the request's id (only Id and PfxType are read); safe to repeat.
    void RecyclePfx(const PfxInfo& info);
    void PreloadPfx(int pfxType, int num, bool isWorld);
    // Drops everything: roots, paths, live and parked instances, without hooks.
    void ReleaseInternal();

    // The request's move to its target and its scale tween on `node` (the show routine's middle step).
    static void StartTweens(const PfxInfo& r, engine::Node* node);

    // Whether an instance of the type may be parked for reuse.
    virtual bool CheckRecycleCondition(int pfxType) const {
        (void)pfxType;
        return true;
    }

    bool IsShowing(uint32_t id) const { return _showingPfx.count(id) != 0; }
    size_t ShowingCount() const { return _showingPfx.size(); }
    size_t PooledCount(int pfxType) const;
    const std::vector<uint32_t>& LoopPfx() const { return _loopPfx; }
    engine::Node* UIParent() const { return _uiParent.Get(); }

    void OnDestroy() override;

protected:
    AbstractPfxManager();
    // A new instance of the template at the asset path, or null when it cannot be loaded.
    virtual engine::Node* Load(const std::string& path, engine::Node* parent) = 0;

private:
    struct Live {
        engine::Handle<PfxBehaviour> behaviour;
        bool entered = false;  // OnEnter ran and OnExit has not yet
    };
    engine::Routine ShowRoutine(PfxInfo r, engine::Handle<PfxBehaviour> handle);
    PfxBehaviour* LiveBehaviour(uint32_t id) const;
    // The instance's behaviour, or null (logged, instance destroyed) when the template has none.
    static PfxBehaviour* BehaviourOf(engine::Node* instance, int pfxType);
    PfxBehaviour* PopPooled(int pfxType);
    void Park(int pfxType, PfxBehaviour* behaviour);

    engine::Handle<engine::Node> _uiParent, _worldParent;
    std::unordered_map<int, std::string> _assetDict;
    std::unordered_map<uint32_t, Live> _showingPfx;
    std::vector<uint32_t> _loopPfx;
    std::unordered_map<uint32_t, engine::RoutineId> _routines;
    std::unordered_map<int, std::vector<engine::Handle<PfxBehaviour>>> _pfxPool;
};

}  // namespace game
