#pragma once
// A list of listeners widgets call (onClick, onValueChanged...). Listeners added or removed while it is
// being invoked take effect from the next invocation.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Listener fn) {
        Id id = ++_next;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        auto copy = _listeners;  // listeners may change the list
        for (const auto& e : copy)
            if (e.fn && *e.fn) (*e.fn)(args...);
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> fn;
    };
    std::vector<Entry> _listeners;
    Id _next = 0;
};

}  // namespace engine
