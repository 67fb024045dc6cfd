#pragma once
// Turns the frame's pointer events into UI events: down, up, click, enter, exit, begin-drag, drag, end-drag
// and drop, sent to the nearest handling ancestor of the top hit graphic. Up and click go to the pressed
// object (with the object now under the pointer in the event data); a drag starts once the pointer moved
// the drag threshold and, when the drag goes to another object than the press, cancels the click.
// Switched off (SetEnabled(false)) it sends nothing; a press whose release was missed meanwhile is ended
// without a click when it comes back on.
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    int pixelDragThreshold = 10;  // screen pixels

    // The enabled event system of the current player (the last one enabled), or null.
    static EventSystem* current();
    // For a given player.
    static EventSystem* CurrentOf(const Player* player);

    void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
    // Whether the pointer is over a graphic that takes hits.
    bool IsPointerOverGameObject();
    Node* currentSelectedGameObject() const { return _selected.GetLive(); }
    void SetSelectedGameObject(Node* node);
    bool alreadySelecting() const { return _selecting; }
    const PointerEventData& PointerData() const { return _data; }
    bool IsPressing() const { return _pressing; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessEvent(const PointerEvent& e);
    void Press(Vec2 p);
    void Move(Vec2 p);
    void Release(Vec2 p, bool allowClick);
    void HandleEnterExit(Node* newEnter);
    void Raycast(Vec2 p);

    PointerEventData _data;
    bool _pressing = false;
    Handle<Node> _selected;
    bool _selecting = false;
    std::vector<RaycastResult> _hits;
    std::vector<Node*> _chainOld, _chainNew;
};

}  // namespace engine
