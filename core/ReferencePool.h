#pragma once
// Recycles plain records per run-time type, last in first out. The pool owns every object it made or was
// given; objects live for the whole run. Misuse (recycling a type never allocated, or one object twice)
// throws ReferencePoolError: with the bus's signature error, the only errors that cross components.
//
//   auto* box = ReferencePool::Allocate<BaseData>(64);
//   ...
//   ReferencePool::Recycle(box);
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/IReferencePoolObject.h"

namespace game {

class ReferencePoolError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A pooled type: its run-time type and how to make one.
struct ReferenceType {
    std::type_index Type;
    std::function<std::unique_ptr<IReferencePoolObject>()> Make;
    std::string Name;

    template <class T>
    requires std::derived_from<T, IReferencePoolObject> && std::default_initializable<T>
    static ReferenceType Of() {
        return {typeid(T), [] { return std::unique_ptr<IReferencePoolObject>(new T()); }, ShortName(typeid(T))};
    }
    static std::string ShortName(const std::type_info& type);
};

class ReferenceCollector {
public:
    ReferenceCollector(ReferenceType type, int capacity);

    const std::type_index& ClassType() const { return _type.Type; }
    const std::string& Name() const { return _type.Name; }
    int Count() const { return static_cast<int>(_collector.size()); }
    int Capacity() const { return static_cast<int>(_collector.capacity()); }
    // +1 per allocation, -1 per recycle; negative when objects from outside were recycled into the pool.
    int AllocateCount = 0;

    IReferencePoolObject* Allocate();
    // Null is ignored; an object already parked throws.
    void Recycle(IReferencePoolObject* item);

private:
    ReferenceType _type;
    std::vector<IReferencePoolObject*> _collector;
    std::vector<std::unique_ptr<IReferencePoolObject>> _owned;
};

class ReferencePool {
public:
    static IReferencePoolObject* Allocate(const ReferenceType& type, int capacity);

    // Null when the instance made is not a T (it always is for a T-made collector).
    template <class T>
    static T* Allocate(int capacity) {
        static const ReferenceType type = ReferenceType::Of<T>();
        return dynamic_cast<T*>(Allocate(type, capacity));
    }

    // Returns `item` to the collector of its run-time type. An object the pool did not make must come from
    // `new`: the pool takes it over.
    static void Recycle(IReferencePoolObject* item);

    // Every item goes to the collector of the first item's run-time type; the list is not changed.
    template <class T>
    static void Recycle(const std::vector<T*>& items) {
        if (items.empty()) return;
        IReferencePoolObject* first = nullptr;
        for (T* item : items) {
            if (item) {
                first = item;
                break;
            }
        }
        if (!first) return;
        ReferenceCollector& collector = CollectorOf(typeid(*first));
        for (T* item : items) collector.Recycle(item);
    }

    static void ValidateCanRecycleOrThrow(const std::type_info& type);
    // The collector of a type, or null when it has none yet.
    static ReferenceCollector* Find(const std::type_info& type);

private:
    static ReferenceCollector& CollectorOf(const std::type_info& type);
    static std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollector>>& Collectors();
};

}  // namespace game
