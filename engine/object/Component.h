#pragma once
// A behaviour attached to a node. Lifecycle: Awake when added, OnEnable/OnDisable as it becomes active
// and enabled or stops being so, Start before its first Update, OnDestroy when it is deleted at the end
// of the frame in which Destroy was asked for.
#include <cstdint>
#include <string_view>

#include "engine/object/Object.h"

namespace engine {

class Node;
class Scene;
class Player;
class Routine;
using RoutineId = unsigned long long;

// What the UI's draw list needs to know of a component's class, set by the class itself: the list is built
// without type tests.
namespace ui_role {
inline constexpr uint8_t Drawable = 1, Graphic = 2, SortedDrawable = 4, Canvas = 8, CanvasGroup = 16, RectMask = 32,
                         Mask = 64, Raycaster = 128;
}

class Component : public Object {
public:
    ~Component() override;

    Node* GetNode() const { return _node; }
    Scene* GetScene() const;
    Player* GetPlayer() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Deferred to the end of the frame.
    void Destroy();

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The registered class name (the factory and templates use it).
    virtual std::string_view ClassName() const { return "Component"; }

    // Lifecycle notices.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnParentChanged() {}
    // A canvas group at or above the node changed (its alpha or switches, or it went on or off); told by
    // the UI's layout pass of the frame the change is seen in, or at once when the group goes off.
    virtual void OnCanvasGroupChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // The ui_role bits of its class (0 for most).
    uint8_t UiRole() const { return _uiRole; }

protected:
    Component() = default;
    void AddUiRole(uint8_t role) { _uiRole |= role; }

private:
    friend class Node;
    friend class Scene;
    void SetLive(bool live);

    Node* _node = nullptr;
    bool _enabled = true;
    bool _live = false;     // OnEnable delivered and OnDisable not yet
    bool _started = false;  // Start delivered
    bool _awoken = false;
    uint8_t _uiRole = 0;
    size_t _slot = 0;  // index in the scene's update list
};

}  // namespace engine

// Declares the class name of a component type; put it in the class body.
#define ENGINE_COMPONENT(Type)                            \
public:                                                   \
    static constexpr std::string_view kClassName = #Type; \
    std::string_view ClassName() const override {         \
        return kClassName;                                \
    }                                                     \
                                                          \
private:
