#pragma once
// An object the reference pool can recycle: OnRecycle clears it before it is handed out again.
namespace game {

class ReferenceCollector;

class IReferencePoolObject {
public:
    virtual ~IReferencePoolObject() = default;
    virtual void OnRecycle() = 0;

private:
    friend class ReferenceCollector;
    // Set while the object is parked, so that a second recycle is caught without searching the stack.
    bool _inPool = false;
    // Set once a collector owns the object (it made it, or took it over on its first recycle).
    bool _owned = false;
};

}  // namespace game
