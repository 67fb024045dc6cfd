#pragma once
// Base of scene objects (nodes and components) and the weak handles that see them die.
#include <memory>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object is deleted.
struct Liveness {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : _life(std::make_shared<detail::Liveness>(detail::Liveness{this})) {}
    virtual ~Object() { _life->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once destruction has been asked for; the object itself goes at the end of the frame.
    bool IsDestroyed() const { return _destroyRequested; }

protected:
    bool _destroyRequested = false;

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<detail::Liveness> _life;
};

// A weak reference to a node or component: reads as null once the object has been deleted.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Handle(T* object) {        // NOLINT(google-explicit-constructor)
        if (object) _life = static_cast<const Object*>(object)->_life;
    }
    template <class U>
    Handle(const Handle<U>& other) : _life(other._life) {  // NOLINT(google-explicit-constructor)
        static_assert(std::is_base_of_v<T, U>, "handle conversion only upwards");
    }

    T* Get() const {
        if (!_life || !_life->object) return nullptr;
        return static_cast<T*>(_life->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Null when deleted, and also when destruction has been requested this frame.
    T* GetLive() const {
        T* p = Get();
        return p && !static_cast<const Object*>(p)->IsDestroyed() ? p : nullptr;
    }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    void Reset() { _life.reset(); }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<detail::Liveness> _life;
};

}  // namespace engine
