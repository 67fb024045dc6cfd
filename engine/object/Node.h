#pragma once
// A scene object: a name, an active flag, a transform, ordered children and the components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Affine.h"
#include "engine/object/Component.h"

namespace engine {

class Scene;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene* GetScene() const { return _scene; }

    // --- hierarchy ---
    Node* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    Node* CreateChild(std::string name);
    // Moves the node under `parent` (null: a root of the scene). With `keepWorld` the world position,
    // rotation and scale stay; otherwise the local values stay.
    void SetParent(Node* parent, bool keepWorld = true);
    bool IsChildOf(const Node* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Direct child by name (the first one).
    Node* FindChild(std::string_view name) const;
    // Path of child names separated by "/", relative to this node; names may contain spaces.
    Node* Find(std::string_view path) const;
    // The same among active nodes only: of children sharing a name the first active one whose branch holds
    // the rest of the path (what is on screen, not what a pool keeps). This node's own state is not asked.
    Node* FindActive(std::string_view path) const;
    // "Parent/Child/..." from the scene root.
    std::string Path() const;

    // --- active state ---
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // By registered class name; null (and an error logged) when the name is unknown.
    Component* AddComponent(std::string_view className);
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->_parent)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByName(std::string_view className) const;
    // Raised whenever a component is added, asked to go or removed: a lookup cached under it stays right.
    unsigned ComponentsVersion() const { return _componentsVersion; }
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t i) const { return i < _components.size() ? _components[i].get() : nullptr; }

    // Deferred to the end of the frame; the whole subtree goes with it.
    void Destroy();

    // --- transform (degrees for rotation) ---
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vec3 LossyScale() const;

    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    // Raised on every change to the transform of this node or an ancestor.
    unsigned TransformVersion() const { return _transformVersion; }

private:
    friend class Scene;
    friend class Component;
    Node(Scene* scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkTransformDirty();
    void MarkDestroyRequested();
    void NotifyParentChanged();
    std::unique_ptr<Node> DetachFromParent();

    Scene* _scene;
    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;

    Vec3 _localPosition{};
    Vec3 _localScale{1, 1, 1};
    float _localRotationZ = 0;
    mutable Affine2 _world{};
    mutable bool _worldDirty = true;
    unsigned _transformVersion = 0;
    unsigned _componentsVersion = 0;
};

}  // namespace engine
