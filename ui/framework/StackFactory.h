#pragma once
// A per-type stack of parked data objects (letter cells, extra words), reused last in first out. The
// factory owns every object it made or was given; they live for the whole run.
//
//   LetterData* cell = StackFactory<LetterData>::Create();
//   ...
//   StackFactory<LetterData>::Recycle(cell);
#include <concepts>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/D.h"
#include "core/ReferencePool.h"
#include "ui/framework/IStackObject.h"

namespace game {

template <class T>
class StackFactory {
    static_assert(std::derived_from<T, IStackObject>, "StackFactory<T> needs T to implement IStackObject");
    static_assert(std::default_initializable<T>, "StackFactory<T> makes T with its argument-less constructor");

public:
    // The object parked last, or a new one; the caller initialises it.
    static T* Create() {
        Pool& pool = GetPool();
        if (pool.StackObjects.empty()) {
            auto made = std::make_unique<T>();
            T* obj = made.get();
            obj->IStackObject::_owned = true;
            pool.Owned.push_back(std::move(made));
            return obj;
        }
        T* obj = pool.StackObjects.back();
        pool.StackObjects.pop_back();
        obj->IStackObject::_parked = false;
        return obj;
    }

    // Cleans `obj` and parks it. An object that is already parked stays parked once: parking it twice
    // would later hand the same object to two owners. An object not made here must come from `new`.
    static void Recycle(T* obj) {
        if (!obj) return;
        if (obj->IStackObject::_parked) {
            D::Error("[StackFactory] {0} is already parked; the second recycle is ignored",
                     ReferenceType::ShortName(typeid(T)));
            return;
        }
        Pool& pool = GetPool();
        if (!obj->IStackObject::_owned) {
            pool.Owned.emplace_back(obj);
            obj->IStackObject::_owned = true;
        }
        obj->Cleanup();
        obj->IStackObject::_parked = true;
        pool.StackObjects.push_back(obj);
    }

    // Parked objects, for tests and diagnostics.
    static size_t Count() { return GetPool().StackObjects.size(); }

private:
    struct Pool {
        Pool() { StackObjects.reserve(10); }
        std::vector<T*> StackObjects;
        std::vector<std::unique_ptr<T>> Owned;
    };
    static Pool& GetPool() {
        // Never destroyed: objects handed out may still be referenced by other statics at exit.
        static Pool* pool = new Pool();
        return *pool;
    }
};

}  // namespace game
