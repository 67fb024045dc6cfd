#pragma once
// A list of listeners widgets call (onClick, onValueChanged...), with the names widget code uses.
// Listeners added or removed while it is being invoked take effect from the next invocation.
#include "engine/base/CallbackList.h"

namespace engine {

template <class... Args>
class UIEvent : public CallbackList<Args...> {
public:
    using Listener = typename CallbackList<Args...>::Fn;
    using Id = int;

    Id AddListener(Listener fn) { return this->Add(std::move(fn)); }
    void RemoveListener(Id id) { this->Remove(id); }
    void RemoveAllListeners() { this->Clear(); }
    size_t ListenerCount() const { return this->Size(); }
};

}  // namespace engine
