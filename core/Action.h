#pragma once
// A callback with identity, as the bus and the timer list need it: two Actions bound to the same method of
// the same object are equal, so a handler built afresh removes an earlier subscription. Plain functions
// compare by function; other callables by the stored callable (copies of one Action stay equal).
//
//   Action<int> a(this, &HomePage::OnAddCoin);
//   Action<> b(&OnTick);
//   Action<> c([this] { Close(); });
#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace game {

template <class... Args>
class Action {
    struct Probe {
        void Method();
    };
    // The Itanium ABI gives every member-function pointer this size.
    static constexpr size_t kMethodSize = sizeof(void(Probe::*)());

public:
    Action() = default;

    template <class T, class C, class... P>
    requires(std::derived_from<T, C> && sizeof...(P) == sizeof...(Args) &&
             (std::is_same_v<std::remove_cvref_t<P>, Args> && ...)) Action(T* target, void (C::*method)(P...)) {
        BindMethod<C, decltype(method)>(static_cast<C*>(target), method, &InvokeMember<C, decltype(method)>);
    }

    template <class T, class C, class... P>
    requires(std::derived_from<T, C> && sizeof...(P) == sizeof...(Args) &&
             (std::is_same_v<std::remove_cvref_t<P>, Args> && ...))
        Action(const T* target, void (C::*method)(P...) const) {
        BindMethod<const C, decltype(method)>(static_cast<const C*>(target), method,
                                              &InvokeMember<const C, decltype(method)>);
    }

    template <class... P>
    requires(sizeof...(P) == sizeof...(Args) && (std::is_same_v<std::remove_cvref_t<P>, Args> && ...))
        Action(void (*function)(P...)) {  // NOLINT(google-explicit-constructor): a function is a callback
        using F = void (*)(P...);
        static_assert(sizeof(F) <= kMethodSize);
        if (!function) return;
        std::memcpy(_method, &function, sizeof(F));
        _invoke = &InvokeFunction<F>;
    }

    // Any other callable (lambdas); its identity is the stored copy.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Action> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_v<std::decay_t<F>&, const Args&...>)
        Action(F&& callable)  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
        : _callable(std::make_shared<std::decay_t<F>>(std::forward<F>(callable))) {
        _target = _callable.get();
        _invoke = &InvokeCallable<std::decay_t<F>>;
    }

    explicit operator bool() const { return _invoke != nullptr; }

    void operator()(const Args&... args) const {
        if (_invoke) _invoke(*this, args...);
    }

    // The object the callback runs on (null for plain functions).
    const void* Target() const { return _callable ? nullptr : _target; }

    friend bool operator==(const Action& a, const Action& b) {
        return a._invoke == b._invoke && a._target == b._target && std::memcmp(a._method, b._method, kMethodSize) == 0;
    }

private:
    using Invoker = void (*)(const Action&, const Args&...);

    template <class C, class M>
    void BindMethod(C* target, M method, Invoker invoke) {
        static_assert(sizeof(M) <= kMethodSize);
        if (!target || !method) return;
        _target = target;
        std::memcpy(_method, &method, sizeof(M));
        _invoke = invoke;
    }

    template <class C, class M>
    static void InvokeMember(const Action& a, const Args&... args) {
        M method;
        std::memcpy(&method, a._method, sizeof(M));
        C* target = static_cast<C*>(const_cast<void*>(a._target));
        (target->*method)(args...);
    }

    template <class F>
    static void InvokeFunction(const Action& a, const Args&... args) {
        F function;
        std::memcpy(&function, a._method, sizeof(F));
        function(args...);
    }

    template <class F>
    static void InvokeCallable(const Action& a, const Args&... args) {
        (*static_cast<F*>(const_cast<void*>(a._target)))(args...);
    }

    const void* _target = nullptr;
    alignas(void*) unsigned char _method[kMethodSize] = {};
    std::shared_ptr<void> _callable;
    Invoker _invoke = nullptr;
};

}  // namespace game
