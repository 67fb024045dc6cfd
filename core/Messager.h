#pragma once
// The game's synchronous message bus: every handler of a command runs, in subscription order, before
// Dispatch returns.
//
//   Messager::Add(MessageCmd::AddCoin, this, &TopPage::OnAddCoin);      // void OnAddCoin(int)
//   Messager::Dispatch<int>(MessageCmd::AddCoin, 50);
//   Messager::Remove(MessageCmd::AddCoin, this, &TopPage::OnAddCoin);
//
// A handler removed during a dispatch does not run in it (even when an earlier handler of the same dispatch
// removed it, say by destroying its page); one added during a dispatch runs from the next one.
//
// A command carries one signature at a time. Subscribing, removing or dispatching with other argument
// types than the chain's throws MessageSignatureError and changes or calls nothing; this and the pool's
// misuse errors are the only errors that cross components.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/Action.h"
#include "core/MessageCmd.h"

namespace game {

// A handler or dispatch whose argument types differ from the command's chain.
class MessageSignatureError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Messager {
    struct ChainBase {
        virtual ~ChainBase() = default;
        virtual size_t Size() const = 0;
        virtual void MarkRemoved() const = 0;
        bool Empty() const { return Size() == 0; }
    };
    // One subscription. Chains share their slots, so a removal marks the slot a dispatch in progress walks.
    template <class... Args>
    struct Slot {
        Action<Args...> handler;
        mutable bool removed = false;
    };
    template <class... Args>
    struct ChainOf final : ChainBase {
        std::vector<std::shared_ptr<const Slot<Args...>>> handlers;
        size_t Size() const override { return handlers.size(); }
        void MarkRemoved() const override {
            for (const auto& slot : handlers) slot->removed = true;
        }
    };
    // Chains are immutable once stored: Add and Remove store a new one, so a dispatch in progress keeps
    // walking the chain it started with (and so never runs a handler added meanwhile) and never allocates;
    // a removed slot is marked, so that the walk skips it.
    struct Entry {
        const std::type_info* signature = nullptr;
        std::shared_ptr<const ChainBase> chain;
        bool Empty() const { return !chain || chain->Empty(); }
    };

public:
    using Dict = std::unordered_map<MessageCmd, Entry, MessageCmdComparer, MessageCmdComparer>;
    // Made on first use and never destroyed, so that subscriptions from static constructors and removals
    // from static destructors are safe too.
    static Dict& MessageDict() {
        static Dict* dict = new Dict();
        return *dict;
    }

    template <class... Args>
    static void Add(MessageCmd cmd, const Action<Args...>& handler) {
        if (!handler) return;
        Entry& entry = MessageDict()[cmd];
        const ChainOf<Args...>* current = Chain<Args...>(cmd, entry, "Add");
        auto next = std::make_shared<ChainOf<Args...>>();
        next->handlers.reserve((current ? current->handlers.size() : 0) + 1);
        if (current) next->handlers.insert(next->handlers.end(), current->handlers.begin(), current->handlers.end());
        next->handlers.push_back(std::make_shared<const Slot<Args...>>(Slot<Args...>{handler}));
        entry.signature = &typeid(ChainOf<Args...>);
        entry.chain = std::move(next);
    }

    template <class... Args>
    static void Remove(MessageCmd cmd, const Action<Args...>& handler) {
        auto it = MessageDict().find(cmd);
        if (it == MessageDict().end()) return;
        const ChainOf<Args...>* current = Chain<Args...>(cmd, it->second, "Remove");
        if (!current) return;
        const auto& list = current->handlers;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i]->handler == handler) {
                list[i]->removed = true;
                auto next = std::make_shared<ChainOf<Args...>>();
                next->handlers.reserve(list.size() - 1);
                next->handlers.insert(next->handlers.end(), list.begin(), list.begin() + static_cast<ptrdiff_t>(i));
                next->handlers.insert(next->handlers.end(), list.begin() + static_cast<ptrdiff_t>(i) + 1, list.end());
                it->second.chain = std::move(next);
                return;
            }
        }
    }

    // Member-function forms: Add(cmd, this, &Page::OnSomething).
    template <class T, class C, class... P>
    static void Add(MessageCmd cmd, T* target, void (C::*method)(P...)) {
        Add(cmd, Action<std::remove_cvref_t<P>...>(target, method));
    }
    template <class T, class C, class... P>
    static void Remove(MessageCmd cmd, T* target, void (C::*method)(P...)) {
        Remove(cmd, Action<std::remove_cvref_t<P>...>(target, method));
    }
    // Plain-function forms.
    template <class... P>
    static void Add(MessageCmd cmd, void (*function)(P...)) {
        Add(cmd, Action<std::remove_cvref_t<P>...>(function));
    }
    template <class... P>
    static void Remove(MessageCmd cmd, void (*function)(P...)) {
        Remove(cmd, Action<std::remove_cvref_t<P>...>(function));
    }

    // The argument types are always written out (Dispatch<int>(cmd, 5)), so that a literal never picks a
    // signature nobody subscribed with.
    template <class... Args>
    static void Dispatch(MessageCmd cmd, const std::type_identity_t<Args>&... args) {
        auto it = MessageDict().find(cmd);
        if (it == MessageDict().end() || it->second.Empty()) return;
        const Entry& entry = it->second;
        if (*entry.signature != typeid(ChainOf<Args...>)) Mismatch(cmd, "Dispatch");
        std::shared_ptr<const ChainBase> hold = entry.chain;
        for (const auto& slot : static_cast<const ChainOf<Args...>&>(*hold).handlers)
            if (!slot->removed) slot->handler(args...);
    }

    // Number of handlers subscribed to `cmd`.
    static size_t Count(MessageCmd cmd);
    // Forgets every chain (tests and a full reload; the game itself never deletes an entry).
    static void Reset() {
        for (auto& kv : MessageDict())
            if (kv.second.chain) kv.second.chain->MarkRemoved();
        MessageDict().clear();
    }

private:
    // The chain of `entry` as ChainOf<Args...>, or null when it is empty; throws on another signature.
    template <class... Args>
    static const ChainOf<Args...>* Chain(MessageCmd cmd, const Entry& entry, const char* operation) {
        if (entry.Empty()) return nullptr;
        if (*entry.signature != typeid(ChainOf<Args...>)) Mismatch(cmd, operation);
        return static_cast<const ChainOf<Args...>*>(entry.chain.get());
    }

    [[noreturn]] static void Mismatch(MessageCmd cmd, const char* operation);
};

}  // namespace game
