/*
 * Keeps one collector per run-time type in a process-wide map. Allocate creates the collector on a
 * type's first use, while recycling requires that it exists and throws otherwise. Each collector
 * holds two lists: owning pointers to its objects and plain pointers to those parked for reuse,
 * with flags on the object telling which apply. Nothing here takes a lock, so calls must not
 * overlap across threads.
 */
#include "core/ReferencePool.h"

#include <cxxabi.h>

#include <cstdlib>

#include "core/D.h"

namespace game {

std::string ReferenceType::ShortName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangler's buffer comes from malloc, hence the free below; on failure the raw name is
    // used.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // "game::BaseData" reads as "BaseData"; template arguments keep their own qualification.
    size_t cut = name.find('<');
    // Searching back from the first '<' turns "game::Box<game::Item>" into "Box<game::Item>".
    size_t colon = name.rfind("::", cut == std::string::npos ? std::string::npos : cut);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

ReferenceCollector::ReferenceCollector(ReferenceType type, int capacity) : _type(std::move(type)) {
    _collector.reserve(static_cast<size_t>(capacity < 2 ? 1 : capacity));
}

IReferencePoolObject* ReferenceCollector::Allocate() {
    IReferencePoolObject* item;
    if (_collector.empty()) {
        auto made = _type.Make();
        item = made.get();
        // Marks the object as held in _owned, so Recycle does not add a second owning pointer that
        // would delete it twice.
        item->_owned = true;
        _owned.push_back(std::move(made));
    } else {
        item = _collector.back();
        _collector.pop_back();
        item->_inPool = false;
    }
    ++AllocateCount;
    return item;
}

void ReferenceCollector::Recycle(IReferencePoolObject* item) {
    if (!item) return;
    // Checked before anything changes, so the throw leaves the counter and both lists as they
    // were.
    if (item->_inPool) throw ReferencePoolError(D::SafeFormat("The item {0} already exists.", _type.Name));
    if (!item->_owned) {
        _owned.emplace_back(item);
        item->_owned = true;
    }
    --AllocateCount;
    // Runs before the object is parked, so an Allocate made inside OnRecycle cannot hand out this
    // same object.
    item->OnRecycle();
    item->_inPool = true;
    _collector.push_back(item);
}

std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollector>>& ReferencePool::Collectors() {
    // Never destroyed: records handed out may still be referenced by other statics at exit.
    static auto* collectors = [] {
        auto* map = new std::unordered_map<std::type_index, std::unique_ptr<ReferenceCollector>>();
        map->reserve(100);
        return map;
    }();
    return *collectors;
}

IReferencePoolObject* ReferencePool::Allocate(const ReferenceType& type, int capacity) {
    auto& collectors = Collectors();
    auto it = collectors.find(type.Type);
    // The capacity counts only here, on the type's first allocation; later values are ignored.
    if (it == collectors.end()) {
        it = collectors.emplace(type.Type, std::make_unique<ReferenceCollector>(type, capacity)).first;
    }
    return it->second->Allocate();
}

void ReferencePool::Recycle(IReferencePoolObject* item) {
    if (!item) return;
    // typeid on the dereferenced object gives its actual class, so a base pointer still finds the
    // right collector.
    CollectorOf(typeid(*item)).Recycle(item);
}

ReferenceCollector* ReferencePool::Find(const std::type_info& type) {
    auto& collectors = Collectors();
    auto it = collectors.find(type);
    return it == collectors.end() ? nullptr : it->second.get();
}

// Only the lookup's throw matters; the collector found is discarded.
void ReferencePool::ValidateCanRecycleOrThrow(const std::type_info& type) {
    CollectorOf(type);
}

ReferenceCollector& ReferencePool::CollectorOf(const std::type_info& type) {
    ReferenceCollector* collector = Find(type);
    if (!collector) {
        throw ReferencePoolError(D::SafeFormat("{0} must allocate before recycle.", ReferenceType::ShortName(type)));
    }
    return *collector;
}

}  // namespace game
