#pragma once
// The back stack: one stack of pages per back priority in use, kept in a list ordered by priority key
// (lowest first). The top of the last stack is the top of the whole back stack. Stacks of priorities no
// longer in use stay cached and are reused. Misuse is reported to the engine's error log.
#include <list>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "ui/framework/BaseBackPriority.h"

namespace game {

template <class T>
class BackStack {
public:
    void Push(T* page) {
        if (!page) {
            engine::Log::Error("[BackStack] Push gamePage is null");
            return;
        }
        const BaseBackPriority* priority = page->BaseBackPriority;
        std::vector<T*>& stack = _cacheStack[priority];
        if (stack.empty()) {
            auto at = _linked.begin();
            while (at != _linked.end() && KeyOf((*at)->back()) <= KeyOf(page)) ++at;
            _linked.insert(at, &stack);
        }
        stack.push_back(page);
    }

    T* Pop() {
        if (_linked.empty()) {
            engine::Log::Error("[BackStack] count 0,Pop error");
            return nullptr;
        }
        std::vector<T*>* stack = _linked.back();
        T* page = stack->back();
        stack->pop_back();
        if (stack->empty()) _linked.pop_back();
        return page;
    }

    T* Peek() const {
        if (_linked.empty()) {
            engine::Log::Error("[BackStack] count 0,Pop error");
            return nullptr;
        }
        return _linked.back()->back();
    }

    bool HasNode() const {
        for (const auto& [priority, stack] : _cacheStack)
            if (!stack.empty()) return true;
        return false;
    }

    // Whether the page is anywhere in the stack.
    bool Contains(const T* page) const {
        for (const auto& [priority, stack] : _cacheStack)
            for (const T* p : stack)
                if (p == page) return true;
        return false;
    }

    // Takes every entry of the page out (a page that goes away must not stay reachable).
    void Remove(const T* page) {
        for (auto it = _linked.begin(); it != _linked.end();) {
            std::erase((**it), page);
            if ((*it)->empty())
                it = _linked.erase(it);
            else
                ++it;
        }
    }

    void Clear() {
        _linked.clear();
        _cacheStack.clear();
    }

private:
    static int KeyOf(const T* page) { return page->BaseBackPriority ? page->BaseBackPriority->Key : 0; }

    std::list<std::vector<T*>*> _linked;
    // By identity; map nodes keep their address, so the list can point at the stacks.
    std::map<const BaseBackPriority*, std::vector<T*>> _cacheStack;
};

}  // namespace game
