#pragma once
// Several listeners on one notice; listeners may be added or removed while it is being raised.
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
        const auto copy = _items;  // listeners added now wait for the next notice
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
