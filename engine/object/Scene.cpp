/*
 * Owns the node tree and keeps beside it a flat list of component pointers whose order is the
 * update order. Passes walk that list by index; a component that goes leaves a null in its slot,
 * and Compact closes the gaps once no pass is running. Destroys are queued during the frame and
 * carried out by FlushDestroyed, lone components first and then nodes. For a subtree, the
 * components are retired and the nodes detached into a holding list, which is freed only when the
 * outermost destroy has finished.
 */
#include "engine/object/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Scene::Scene(Player* player) : _player(player) {}

Scene::~Scene() {
    // Set before the first root goes, so callbacks can ask IsTearingDown and Compact no longer
    // tidies a list that is about to vanish.
    _tearingDown = true;
    while (!_roots.empty()) DestroyNodeNow(_roots.back().get());
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    if (parent && parent->_scene != this) {
        Log::Error("[Scene] CreateNode under a node of another scene");
        parent = nullptr;
    }
    std::unique_ptr<Node> node(new Node(this, std::move(name)));
    Node* raw = node.get();
    ++_version;
    raw->_parent = parent;
    raw->_activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    // A child made under a dying node is marked from birth, so components added to it do not go
    // live.
    if (parent && parent->_destroyRequested) raw->_destroyRequested = true;
    (parent ? parent->_children : _roots).push_back(std::move(node));
    return raw;
}

Node* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name, so a failed search goes on to the next one.
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Scene::FindActive(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != rootName || !root->ActiveSelf()) continue;
        if (Node* found =
                root->FindActive(slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void Scene::Register(Component* c) {
    // Lets RetireComponent reach the entry without a search; Compact must keep it current.
    c->_slot = _components.size();
    _components.push_back(c);
}

void Scene::UpdateComponents() {
    // Holds Compact off so that slots do not shift under the index. It is a count, so a pass
    // started from a callback does not release the outer one.
    ++_iterating;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c || !c->_live || c->IsDestroyed() || c->_node->IsDestroyed()) continue;
        if (!c->_started) {
            // Set before the call, so a pass nested inside Start cannot start the component twice.
            c->_started = true;
            c->Start();
            // Start may have switched the component off or destroyed it, and then Update is not
            // due.
            if (!c->_live || c->IsDestroyed()) continue;
        }
        c->Update();
    }
    --_iterating;
    Compact();
}

void Scene::LateUpdateComponents() {
    ++_iterating;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_live && c->_started && !c->IsDestroyed() && !c->_node->IsDestroyed()) c->LateUpdate();
    }
    --_iterating;
    Compact();
}

void Scene::ForEachLiveComponent(const std::function<void(Component&)>& fn) {
    ++_iterating;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_live && !c->IsDestroyed()) fn(*c);
    }
    --_iterating;
    Compact();
}

void Scene::QueueDestroy(Node* node) {
    _pendingNodes.emplace_back(node);
}
void Scene::QueueDestroy(Component* component) {
    _pendingComponents.emplace_back(component);
}

void Scene::FlushDestroyed() {
    if (HasPendingDestroys()) ++_version;
    // OnDestroy may ask for more destroys; they are done here too, within a bound against endless chains.
    for (int round = 0; round < 64 && HasPendingDestroys(); ++round) {
        std::vector<Handle<Component>> components;
        // Destroys asked for by callbacks go into the emptied member list, not the one being
        // walked, and are met in a later step or round.
        components.swap(_pendingComponents);
        for (auto& h : components) {
            Component* c = h.Get();
            // The handle reads null if the component has already been deleted, for example because
            // it was queued twice.
            if (!c || !c->_node) continue;
            Node* node = c->_node;
            RetireComponent(c);
            auto& list = node->_components;
            // Looked up only after RetireComponent, whose callbacks may have changed the list.
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            ++node->_componentsVersion;
        }
        std::vector<Handle<Node>> nodes;
        nodes.swap(_pendingNodes);
        for (auto& h : nodes)
            if (Node* n = h.Get()) DestroyNodeNow(n);
    }
    if (HasPendingDestroys()) Log::Error("[Scene] Destroy chain did not settle; the rest waits for the next frame");
}

void Scene::RetireComponent(Component* c) {
    if (c->_live) {
        c->_live = false;
        c->OnDisable();
    }
    c->_destroyRequested = true;
    if (c->_node) ++c->_node->_componentsVersion;
    c->OnDestroy();
    if (_onComponentGone) _onComponentGone(c);
    // Comparing the entry keeps a component retired twice from counting its slot as free twice.
    if (c->_slot < _components.size() && _components[c->_slot] == c) {
        _components[c->_slot] = nullptr;
        ++_freeSlots;
    }
    Compact();
}

void Scene::DestroyNodeNow(Node* node) {
    // The whole subtree reads as destroyed before the first OnDestroy runs.
    node->MarkDestroyRequested();
    ++_destroyDepth;
    DestroyMarkedNode(node);
    // Every component of the subtree is retired: its nodes and their components are deleted here (a parent's
    // OnDisable may still have read a child's components on the way).
    if (--_destroyDepth == 0) {
        std::vector<std::unique_ptr<Node>> dying;
        // The nodes are freed from a local list, so _dying is already empty when their destructors
        // run.
        dying.swap(_dying);
    }
}

void Scene::DestroyMarkedNode(Node* node) {
    // A node that an OnDestroy moved in or made here is marked as it is reached.
    node->_destroyRequested = true;
    // Children first, last to first: each leaves from the end of the list, so the subtree goes in linear time.
    while (!node->_children.empty()) DestroyMarkedNode(node->_children.back().get());
    // The size is read again each time, so a component added by an OnDestroy is retired too.
    for (size_t i = 0; i < node->_components.size(); ++i) RetireComponent(node->_components[i].get());
    _dying.push_back(node->DetachFromParent());
}

void Scene::Compact() {
    if (_iterating > 0 || _freeSlots == 0 || _tearingDown) return;
    // With 100 entries nothing moves until 25 are free, which spreads the cost of a full sweep
    // over many deletions.
    if (_freeSlots * 4 < _components.size()) return;  // amortise
    size_t out = 0;
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c) continue;
        // Entries only slide down in their existing order, so the update order is kept.
        c->_slot = out;
        _components[out++] = c;
    }
    _components.resize(out);
    _freeSlots = 0;
}

}  // namespace engine
