/*
 * Lets a test script the game's service interfaces with lambdas instead of writing a subclass for
 * each case. Calls from game code reach an override, which looks up its function at that moment,
 * so a test can set or replace a function before or after the context is filled. FakeServices owns
 * one fake per slot it fills and hands their addresses to the context. FakePages is not among
 * them, so a test that watches page openings connects it itself.
 */
#pragma once
// Services for the context slots that a test plays itself: each answers through its function, and "no" (or
// nothing) while that is unset.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameContext.h"

namespace game::test {

struct FakeButterfly : ButterflyActivity {
    std::function<bool()> unlock;
    std::function<bool(int)> canShowBox;
    // Calling an empty std::function throws, so the check comes first and short-circuits to false.
    bool IsButterflyUnlock() override { return unlock && unlock(); }
    bool CanShowBoxChrysalis(int n) override { return canShowBox && canShowBox(n); }
};
struct FakeChrysalis : ChrysalisSettling {
    std::function<void(int)> settle;
    void SettleChrysalis(int n) override {
        if (settle) settle(n);
    }
};
struct FakeDictionary : DictionaryLevel {
    std::function<void(const std::string&)> set;
    void SetDictionaryLevel(const std::string& name) override {
        if (set) set(name);
    }
    std::function<void(const std::string&, bool)> open;
    void OpenDictionary(const std::string& word, bool isFinish) override {
        if (open) open(word, isFinish);
    }
};
struct FakePuppyReward : PuppyRewardDate {
    std::function<std::optional<engine::DateTime>()> next;
    // An unset function and one that returns nullopt look the same to the caller: no date.
    std::optional<engine::DateTime> NextRewardDate() override { return next ? next() : std::nullopt; }
};
struct FakePush : PushSwitch {
    std::function<void(bool)> onSwitch;
    std::function<void()> onCheck;
    void SwitchPush(bool on) override {
        if (onSwitch) onSwitch(on);
    }
    void CheckAndUpdatePush() override {
        if (onCheck) onCheck();
    }
};
struct FakeSave : GameSave {
    std::function<void()> save;
    void SaveGame() override {
        if (save) save();
    }
};
// Records the pages a flow opens, then hands them on when `forward` is set.
struct FakePages : PageOpener {
    std::function<void(const UIType&, const PageArg*)> opened;
    // Not owned. While null, a page is only reported to `opened` and goes no further.
    PageOpener* forward = nullptr;
    void OpenPage(const UIType& type, std::shared_ptr<PageArg> arg) override {
        // Must come before the move below, which would leave `arg` empty. The callback gets a raw
        // pointer that does not keep the argument alive, so a test should copy what it wants to
        // check later.
        if (opened) opened(type, arg.get());
        if (forward) forward->OpenPage(type, std::move(arg));
    }
    void QueuePage(const UIType& type) override {
        // A queued page carries no argument, so `opened` cannot tell it from a page opened with a
        // null one.
        if (opened) opened(type, nullptr);
        if (forward) forward->QueuePage(type);
    }
};

// Every slot of a context filled with a fake.
struct FakeServices {
    FakeButterfly butterfly;
    FakeChrysalis chrysalis;
    FakeDictionary dictionary;
    FakePuppyReward puppyReward;
    FakePush push;
    FakeSave save;
    // The slots receive pointers to this object's members, so it must outlive any use of them
    // through the context.
    void Fill(GameContext& context) {
        context.Butterfly.Set(&butterfly);
        context.Chrysalis.Set(&chrysalis);
        context.Dictionary.Set(&dictionary);
        context.PuppyReward.Set(&puppyReward);
        context.Push.Set(&push);
        context.Save.Set(&save);
    }
};

}  // namespace game::test
