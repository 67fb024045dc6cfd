/*
 * Turns a player's pointer events into handler calls on nodes. Update passes the events in order
 * to ProcessEvent, which runs Press, Move or Release; these find the top hit by raycast and look
 * up the handling node from there. One shared _data record carries the press target, drag target
 * and click eligibility from the press to the release, which clears them. Targets are kept as
 * handles and read again through GetLive, because a handler may destroy a node between two events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem);

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}
}  // namespace

EventSystem* EventSystem::current() {
    return CurrentOf(Player::Current());
}

EventSystem* EventSystem::CurrentOf(const Player* player) {
    auto& v = Systems();
    // Searches from the back, so the system enabled last wins. A null player matches any system.
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if (!player || (*it)->GetPlayer() == player) return *it;
    return nullptr;
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    // A release that happened while we were off must not leave a press hanging.
    if (_pressing && GetPlayer() && !GetPlayer()->Input().PointerHeld()) Release(_data.position, false);
}

// A press in progress stays recorded here; OnEnable or a later Update ends it once the pointer is
// no longer held.
void EventSystem::OnDisable() {
    auto& v = Systems();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Forget the hover without sending exits: this also runs while the scene is being torn down.
    _data.pointerEnter = nullptr;
}

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
    if (UISystem* ui = UISystem::Of(GetNode()))
        ui->RaycastAll(screen, out);
    else
        out.clear();
}

// Overwrites _hits, the buffer Raycast also fills. The top hit of the last event is kept
// separately in _data, so asking between events does not disturb it.
bool EventSystem::IsPointerOverGameObject() {
    if (!GetPlayer()) return false;
    RaycastAll(GetPlayer()->Input().PointerPosition(), _hits);
    return !_hits.empty();
}

// Null clears the selection. The old node hears of its deselection while _selected still names it,
// and the new one is stored before its OnSelect runs. Requests made by either handler are ignored.
void EventSystem::SetSelectedGameObject(Node* node) {
    if (_selecting) return;  // a select handler selecting again would recurse
    Node* old = _selected.GetLive();
    if (old == node) return;
    _selecting = true;
    BaseEventData e;
    e.selected = node;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    _selected = node;
    if (node) ExecuteEvents::Execute<ISelectHandler>(node, e, &ISelectHandler::OnSelect);
    _selecting = false;
}

void EventSystem::Update() {
    Player* player = GetPlayer();
    if (!player) return;
    const auto& events = player->Input().PointerEvents();
    bool hadUp =
        std::any_of(events.begin(), events.end(), [](const PointerEvent& e) { return e.phase == PointerPhase::Up; });
    // The pointer is up but no event says so: the release was lost, so the press ends without a
    // click. While events are still waiting they are handled first.
    if (_pressing && !hadUp && !player->Input().PointerHeld() && events.empty()) Release(_data.position, false);
    // Index loop: a handler may switch this system off or push more input.
    for (size_t i = 0; i < events.size() && IsActiveAndEnabled(); ++i) ProcessEvent(events[i]);
    // Runs after the events, so a node selected by a press in this frame gets its first update in
    // the same frame.
    if (Node* sel = _selected.GetLive()) {
        BaseEventData e;
        e.selected = sel;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, e, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

void EventSystem::ProcessEvent(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down:
            if (_pressing) Release(_data.position, false);  // a second down without an up: end the first
            Press(e.position);
            break;
        case PointerPhase::Move:
            Move(e.position);
            break;
        case PointerPhase::Up:
            // An up without a recorded press, such as one whose down came while this system was
            // off, is ignored.
            if (_pressing) {
                // The last stretch of movement counts as a move first, so it can still start or
                // continue a drag before the release ends it.
                Move(e.position);
                Release(e.position, true);
            }
            break;
    }
}

void EventSystem::Raycast(Vec2 p) {
    RaycastAll(p, _hits);
    _data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    // An empty result still tells handlers where the pointer was.
    if (_hits.empty()) _data.pointerCurrentRaycast.screenPosition = p;
}

void EventSystem::Press(Vec2 p) {
    _data.delta = {0, 0};
    _data.position = p;
    _data.pressPosition = p;
    _data.used = false;
    _data.eligibleForClick = true;
    _data.dragging = false;
    _data.useDragThreshold = true;
    Raycast(p);
    _data.pointerPressRaycast = _data.pointerCurrentRaycast;
    Node* hit = _data.pointerCurrentRaycast.node;
    HandleEnterExit(hit);

    // A press elsewhere takes the selection away from the selected object.
    Node* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // When nothing at or above the hit handles selection, this passes null and so deselects.
    if (selectable != _selected.GetLive()) SetSelectedGameObject(selectable);

    Node* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, _data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not downs still becomes the press target; otherwise its
    // click could not be matched at release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    _data.pointerPress = pressed;
    _data.rawPointerPress = hit;
    _data.clickCount = 1;
    // Looked up apart from the press target, so the two may differ: a button inside a draggable
    // list takes the press while the list takes the drag.
    Node* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    _data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, _data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    // Set last, so handlers called during the press still see IsPressing() as false.
    _pressing = true;
}

void EventSystem::Move(Vec2 p) {
    // The delta needs the previous position, so it is taken before that is overwritten.
    _data.delta = p - _data.position;
    _data.position = p;
    Raycast(p);
    HandleEnterExit(_data.pointerCurrentRaycast.node);
    if (!_pressing) return;
    Node* drag = _data.pointerDrag.GetLive();
    if (!drag) return;
    if (!_data.dragging) {
        Vec2 d = _data.pressPosition - p;
        float t = static_cast<float>(pixelDragThreshold);
        // Measured from the press position, so slow movement adds up over several events. With a
        // threshold of 10, a move of (6, 8) gives 36 + 64 = 100, which meets 100 and starts the
        // drag. A handler may clear useDragThreshold during the press to start at once.
        if (!_data.useDragThreshold || d.x * d.x + d.y * d.y >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, _data, &IBeginDragHandler::OnBeginDrag);
            // Set after the call, so OnBeginDrag sees dragging as false; the same move then goes
            // on to OnDrag.
            _data.dragging = true;
        }
    }
    if (!_data.dragging) return;
    // The drag belongs to another object than the press: the press ends and no click will come.
    Node* pressed = _data.pointerPress.GetLive();
    // Clearing pointerPress below also keeps later moves and the release from sending a second up.
    if (pressed && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, _data, &IPointerUpHandler::OnPointerUp);
        _data.eligibleForClick = false;
        _data.pointerPress = nullptr;
        _data.rawPointerPress = nullptr;
    }
    if (_data.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, _data, &IDragHandler::OnDrag);
}

// With allowClick false the up and end-drag are still delivered, but there is no raycast, click,
// drop or hover change.
void EventSystem::Release(Vec2 p, bool allowClick) {
    _data.position = p;
    if (allowClick) Raycast(p);
    Node* hit = allowClick ? _data.pointerCurrentRaycast.node : nullptr;
    Node* pressed = _data.pointerPress.GetLive();
    if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, _data, &IPointerUpHandler::OnPointerUp);
    // Looked up after the up handlers have run. Releasing over another child of the pressed object
    // still finds the same handler and so counts as a click.
    Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (allowClick && pressed && pressed == clickHandler && _data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, _data, &IPointerClickHandler::OnPointerClick);
    else if (allowClick && _data.dragging && hit)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, _data, &IDropHandler::OnDrop);
    // End-drag follows the drop, and the fields are cleared only afterwards, so these handlers
    // still see the whole press.
    Node* drag = _data.pointerDrag.GetLive();
    if (drag && _data.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, _data, &IEndDragHandler::OnEndDrag);
    _data.eligibleForClick = false;
    _data.lastPress = pressed;
    _data.pointerPress = nullptr;
    _data.rawPointerPress = nullptr;
    _data.pointerDrag = nullptr;
    _data.dragging = false;
    _pressing = false;
    // A mouse keeps hovering; a finger that lifted does not, but the next event re-enters anyway.
    if (allowClick) HandleEnterExit(hit);
}

void EventSystem::HandleEnterExit(Node* newEnter) {
    Node* old = _data.pointerEnter.GetLive();
    if (old == newEnter) return;
    _chainOld.clear();
    _chainNew.clear();
    for (Node* n = old; n; n = n->Parent()) _chainOld.push_back(n);
    for (Node* n = newEnter; n; n = n->Parent()) _chainNew.push_back(n);
    // The common ancestors neither leave nor enter.
    Node* common = nullptr;
    // Both chains run from the node up to its root, so the first shared node is the deepest one.
    // With C under B under A, and D under A, going from C to D exits C and B, enters D and leaves
    // A alone.
    for (Node* n : _chainNew)
        if (std::find(_chainOld.begin(), _chainOld.end(), n) != _chainOld.end()) {
            common = n;
            break;
        }
    for (Node* n : _chainOld) {
        if (n == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(n, _data, &IPointerExitHandler::OnPointerExit);
    }
    // Changed between the two loops: exit handlers still see the old node here, enter handlers the
    // new one.
    _data.pointerEnter = newEnter;
    for (Node* n : _chainNew) {
        if (n == common) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(n, _data, &IPointerEnterHandler::OnPointerEnter);
    }
}

}  // namespace engine
