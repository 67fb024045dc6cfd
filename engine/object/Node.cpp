/*
 * Keeps a tree of owned nodes with their transforms, active flags and components. Changes go down
 * from the node where they are made: a transform setter marks the subtree dirty and each matrix is
 * rebuilt when next read, while switching a node passes the combined active state on to its
 * components and children. Reparenting and reordering move the owning pointer within or between
 * child lists (the scene's root list for roots) and raise the scene's version. Destroy only marks
 * the subtree and queues the node; the scene deletes it later.
 */
#include "engine/object/Node.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Scene.h"

namespace engine {

Node::Node(Scene* scene, std::string name) : _scene(scene), _name(std::move(name)) {}

Node::~Node() = default;

Node* Node::CreateChild(std::string name) {
    return _scene->CreateNode(std::move(name), this);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

std::unique_ptr<Node> Node::DetachFromParent() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    // From the end: destroys take children last to first, so the one leaving is found at once.
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.rend()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    // base() of a reverse iterator points one past its element, so one more step gives the forward
    // iterator of the slot just emptied: with three siblings and the last one leaving, index 2.
    siblings.erase(std::next(it).base());
    return self;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == _parent) return;
    // A node moved under itself or its own descendant would end up owned by its own subtree, out
    // of reach of the roots. A null parent passes, since it means a root.
    if (parent == this || (parent && parent->IsChildOf(this)) || (parent && parent->_scene != _scene)) {
        Log::Error("[Node] SetParent would make a cycle or cross scenes: " + _name);
        return;
    }
    // Read before the detach, while _parent still leads to the old ancestors.
    Vec3 worldPos = Position();
    float worldRot = RotationZ();
    Vec3 worldScale = LossyScale();

    std::unique_ptr<Node> self = DetachFromParent();
    _parent = parent;
    (parent ? parent->_children : _scene->_roots).push_back(std::move(self));

    if (keepWorld) {
        Vec3 parentPos = parent ? parent->Position() : Vec3{};
        // The inverse matrix takes out the new parent's position, rotation and scale in the plane.
        // Depth is not in the matrix but is a plain sum up the chain, so it is subtracted.
        Vec2 local = parent ? parent->InverseTransformPoint(worldPos.xy()) : worldPos.xy();
        _localPosition = {local.x, local.y, worldPos.z - parentPos.z};
        _localRotationZ = worldRot - (parent ? parent->RotationZ() : 0.0f);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // A parent axis scaled to 0 cannot be divided out; the world value is then stored as the
        // local one. Otherwise a world scale of 6 under a parent at 2 gives 3.
        _localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    _scene->BumpVersion();
    MarkTransformDirty();
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    NotifyParentChanged();
}

void Node::NotifyParentChanged() {
    // An index stays usable when a handler adds a component and the vector reallocates; an
    // iterator would not.
    for (size_t i = 0; i < _components.size(); ++i)
        if (!_components[i]->IsDestroyed()) _components[i]->OnParentChanged();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->NotifyParentChanged();
}

int Node::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    int current = SiblingIndex();
    if (current < 0) return;
    // The clamp is what lets SetAsLastSibling pass a huge index. The target counts positions after
    // the node has been taken out: moving A to 2 in A B C D gives B C A D.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current) return;
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
    _scene->BumpVersion();  // drawing order depends on it
    MarkTransformDirty();
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : _children)
        if (child->_name == name) return child.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    size_t start = 0;
    // A start equal to the size is allowed, as after a trailing slash. Empty parts are skipped, so
    // "/A//B/" resolves like "A/B", and an empty path gives this node.
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Settles on the first child of that name without coming back to try a later one, unlike
        // FindActive.
        if (!part.empty()) current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindActive(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return const_cast<Node*>(this);
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& child : _children) {
        if (child->_name != part || !child->_activeSelf) continue;
        if (Node* found = child->FindActive(rest)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    std::string path = _name;
    for (const Node* n = _parent; n; n = n->_parent) path = n->_name + "/" + path;
    return path;
}

void Node::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // A child's state depends only on this result and its own flag, so when the result is
    // unchanged the whole subtree is already right and the walk stops.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Index loops: notices may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        c->SetLive(now && c->_enabled && !c->IsDestroyed() && !_destroyRequested);
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy(now);
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The node pointer, the list entry and the scene slot are all in place before Awake, so Awake
    // can already use its node and look up its siblings. Going live comes last, and is skipped if
    // Awake destroyed the component.
    c->_node = this;
    ++_componentsVersion;
    _components.push_back(std::move(component));
    _scene->Register(c);
    c->_awoken = true;
    c->Awake();
    if (!c->IsDestroyed()) c->SetLive(c->_enabled && _activeInHierarchy && !_destroyRequested);
}

Component* Node::AddComponent(std::string_view className) {
    std::unique_ptr<Component> c = ComponentFactory::Create(className);
    if (!c) {
        Log::Error("[Node] Unknown component class: " + std::string(className));
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* Node::GetComponentByName(std::string_view className) const {
    for (const auto& c : _components)
        if (!c->IsDestroyed() && c->ClassName() == className) return c.get();
    return nullptr;
}

void Node::Destroy() {
    // Also true for a node below one already being destroyed, as the mark covers the subtree; such
    // a node goes with its ancestor and is not queued itself.
    if (_destroyRequested) return;
    MarkDestroyRequested();
    _scene->QueueDestroy(this);
}

void Node::MarkDestroyRequested() {
    _destroyRequested = true;
    for (auto& child : _children) child->MarkDestroyRequested();
}

// The same value set again moves nothing, and marks nothing to be drawn again.
void Node::SetLocalPosition(Vec3 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkTransformDirty();
}
void Node::SetLocalScale(Vec3 s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkTransformDirty();
}
void Node::SetLocalRotationZ(float degrees) {
    if (degrees == _localRotationZ) return;
    _localRotationZ = degrees;
    MarkTransformDirty();
}

// Only what moved is marked: the draw list depends on the tree's structure, order and visibility (and on
// where masks are, which it checks itself), not on where a node is, so the scene's version stays.
void Node::MarkTransformDirty() {
    _worldDirty = true;
    // The walk goes on even through nodes that are already dirty, because each one's version has
    // to rise with every change.
    ++_transformVersion;
    for (auto& child : _children) child->MarkTransformDirty();
}

const Affine2& Node::LocalToWorld() const {
    if (_worldDirty) {
        Affine2 local = Affine2::Compose(_localPosition.xy(), _localRotationZ, _localScale.xy());
        // Asking the parent first rebuilds any dirty ancestors on the way up; siblings read
        // afterwards reuse the parent's matrix.
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Vec3 Node::Position() const {
    Vec2 p = LocalToWorld().Apply({0, 0});
    float z = _localPosition.z;
    for (const Node* n = _parent; n; n = n->_parent) z += n->_localPosition.z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = _parent ? _parent->InverseTransformPoint(world.xy()) : world.xy();
    // Undoes the sum made in Position: a world depth of 5 under a parent at depth 2 is stored as
    // 3.
    float parentZ = _parent ? _parent->Position().z : 0.0f;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Node::RotationZ() const {
    float r = _localRotationZ;
    for (const Node* n = _parent; n; n = n->_parent) r += n->_localRotationZ;
    return r;
}

void Node::SetRotationZ(float degrees) {
    SetLocalRotationZ(degrees - (_parent ? _parent->RotationZ() : 0.0f));
}

Vec3 Node::LossyScale() const {
    // Multiplies axis by axis and leaves rotation out: 0.5 under ancestors scaled 2 and 3 gives 3.
    Vec3 s = _localScale;
    for (const Node* n = _parent; n; n = n->_parent)
        s = {s.x * n->_localScale.x, s.y * n->_localScale.y, s.z * n->_localScale.z};
    return s;
}

}  // namespace engine
