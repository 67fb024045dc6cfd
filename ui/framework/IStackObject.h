#pragma once
// A plain data object that StackFactory<T> can park: Cleanup resets it for reuse.
namespace game {

template <class T>
class StackFactory;

class IStackObject {
public:
    virtual ~IStackObject() = default;
    virtual void Cleanup() = 0;

private:
    template <class T>
    friend class StackFactory;
    // Set while parked, so a second recycle cannot hand one object to two owners later.
    bool _parked = false;
    bool _owned = false;
};

}  // namespace game
