#pragma once
// Several listeners on one notice; listeners may be added or removed while it is being raised.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        if (!fn) return 0;
        _items.push_back({++_next, std::make_shared<Fn>(std::move(fn))});
        return _next;
    }
    CallbackList& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    void Remove(int id) {
        for (auto it = _items.begin(); it != _items.end(); ++it)
            if (it->id == id) {
                _items.erase(it);
                return;
            }
    }
    void Clear() { _items.clear(); }
    bool Empty() const { return _items.empty(); }
    size_t Size() const { return _items.size(); }

    void Invoke(Args... args) const {
        if (_items.empty()) return;
        // Listeners added now wait for the next notice: the notice walks a snapshot. Snapshots live outside
        // the list (a listener may destroy it) in per-depth buffers that keep their storage, so a notice raised
        // every frame allocates nothing; a notice raised from a listener takes the next buffer.
        static thread_local std::deque<std::vector<Item>> buffers;
        static thread_local size_t depth = 0;
        if (buffers.size() <= depth) buffers.emplace_back();
        std::vector<Item>& copy = buffers[depth];
        copy.assign(_items.begin(), _items.end());
        struct Level {
            std::vector<Item>& copy;
            size_t& depth;
            ~Level() {
                copy.clear();
                --depth;
            }
        } level{copy, ++depth};
        for (const auto& item : copy)
            if (*item.fn) (*item.fn)(args...);
    }

private:
    struct Item {
        int id;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Item> _items;
    int _next = 0;
};

}  // namespace engine
