#pragma once
// The tree of nodes a player runs, the update order of its components and the end-of-frame destroys.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Node.h"

namespace engine {

class Player;

class Scene {
public:
    explicit Scene(Player* player = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Player* GetPlayer() const { return _player; }

    // A new node under `parent`, or a new root when `parent` is null.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    size_t RootCount() const { return _roots.size(); }
    Node* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
    // "Root/Child/..." where the first name is a root's.
    Node* Find(std::string_view path) const;
    // The same among active nodes only (Node::FindActive).
    Node* FindActive(std::string_view path) const;

    // Start (once) and Update for every live component, in the order they were added.
    // Components added during the pass wait for the next frame.
    void UpdateComponents();
    void LateUpdateComponents();
    // Calls `fn` for every live component (pause and quit notices).
    void ForEachLiveComponent(const std::function<void(Component&)>& fn);
    size_t ComponentCount() const { return _components.size() - _freeSlots; }

    // Deletes what was destroyed this frame; destroys asked for by OnDestroy are done in the same call.
    void FlushDestroyed();
    bool HasPendingDestroys() const { return !_pendingNodes.empty() || !_pendingComponents.empty(); }
    // The whole scene is going (its player ends): roots already gone may have held what an OnDestroy knows.
    bool IsTearingDown() const { return _tearingDown; }

    // Raised by every change to the tree's structure, order or visibility: nodes made, reparented,
    // reordered, switched on or off, components going live or not, deletions. A node moved, turned or
    // scaled leaves it alone (its transform version says so). The UI reuses its draw list while it stays.
    unsigned Version() const { return _version; }
    void BumpVersion() { ++_version; }

    // Told before a component is deleted (the player stops its routines here).
    void SetComponentGoneCallback(std::function<void(Component*)> fn) { _onComponentGone = std::move(fn); }

private:
    friend class Node;
    friend class Component;
    void Register(Component* c);
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void DestroyNodeNow(Node* node);
    void DestroyMarkedNode(Node* node);
    void RetireComponent(Component* c);
    void Compact();

    Player* _player;
    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Component*> _components;  // null where a component was deleted
    size_t _freeSlots = 0;
    int _iterating = 0;
    std::vector<Handle<Node>> _pendingNodes;
    std::vector<Handle<Component>> _pendingComponents;
    std::function<void(Component*)> _onComponentGone;
    bool _tearingDown = false;
    // Nodes of a subtree being destroyed, freed once every component of the subtree has been retired: a
    // parent's OnDisable may still read a child's components (a button tinting its child's image).
    std::vector<std::unique_ptr<Node>> _dying;
    int _destroyDepth = 0;
    unsigned _version = 0;
};

}  // namespace engine
