/*
 * Keeps a component's live state in step with its own switch and its node, and forwards routines
 * and destruction to the player and scene reached through that node.
 */
#include "engine/object/Component.h"

#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/object/Node.h"
#include "engine/object/Scene.h"

namespace engine {

Component::~Component() = default;

Scene* Component::GetScene() const { return _node ? _node->GetScene() : nullptr; }

Player* Component::GetPlayer() const {
    Scene* scene = GetScene();
    return scene ? scene->GetPlayer() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    SetLive(enabled && _node && _node->ActiveInHierarchy() && !IsDestroyed());
}

bool Component::IsActiveAndEnabled() const { return _live; }

void Component::SetLive(bool live) {
    if (live == _live) return;
    // Set before the notice goes out, so a handler that calls SetEnabled compares against the new
    // state.
    _live = live;
    if (Scene* scene = GetScene()) scene->BumpVersion();
    if (live)
        OnEnable();
    else
        OnDisable();
}

void Component::Destroy() {
    // Repeated calls are ignored, so a component is queued for deletion once.
    if (_destroyRequested || !_node) return;
    _destroyRequested = true;
    ++_node->_componentsVersion;
    _node->GetScene()->QueueDestroy(this);
}

RoutineId Component::StartRoutine(Routine routine) {
    Player* player = GetPlayer();
    // An id of 0 means nothing was started, as when the component is not in a scene with a player.
    if (!player) return 0;
    return player->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (Player* player = GetPlayer()) player->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Player* player = GetPlayer()) player->Routines().StopOwner(this);
}

}  // namespace engine
