#pragma once
// What the game's managers, flows and pages are handed when they are made: the services they use, and a slot
// for each subsystem still to come. Analytics, sound and the clocks keep their own static faces, which tests
// already replace (the analytics back end, the null audio, the injectable clocks). The composition root fills it once,
// at boot; a slot it leaves empty answers through a null service that logs once, by name, the first time it is asked,
// so a missing feature never passes for working code. As each subsystem lands, its real service takes its slot.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace game {

class UIType;
class PageArg;
struct LevelEndAds;

// Opens pages for the flows; the game's is the UI manager. Without one (flows run without pages) nothing opens.
class PageOpener {
public:
    virtual ~PageOpener() = default;
    virtual void OpenPage(const UIType& type, std::shared_ptr<PageArg> arg) = 0;
    // Behind the pop-ups already open (guides must not pile up).
    virtual void QueuePage(const UIType& type) = 0;
};

// Writes the saved game now.
class GameSave {
public:
    virtual ~GameSave() = default;
    virtual void SaveGame() = 0;
};

// ---- subsystems still to come ----

// The butterflies' chrysalis activity on the play screens.
class ButterflyActivity {
public:
    virtual ~ButterflyActivity() = default;
    // Evaluates the activity again and answers whether it is open.
    virtual bool IsButterflyUnlock() = 0;
    // Whether a journey level with this many chrysalises collected may point at its chrysalis boxes.
    virtual bool CanShowBoxChrysalis(int levelChrysalisCount) = 0;
};

// Hands a finished level's chrysalises to the butterflies.
class ChrysalisSettling {
public:
    virtual ~ChrysalisSettling() = default;
    virtual void SettleChrysalis(int levelChrysalisCount) = 0;
};

// Tells the dictionary which level's words it shows, and opens it (an empty word: the last found one).
class DictionaryLevel {
public:
    virtual ~DictionaryLevel() = default;
    virtual void SetDictionaryLevel(const std::string& levelName) = 0;
    virtual void OpenDictionary(const std::string& word, bool isFinish) = 0;
};

// The puppy's next daily reward, for the reminders; none while the puppy cannot say.
class PuppyRewardDate {
public:
    virtual ~PuppyRewardDate() = default;
    virtual std::optional<engine::DateTime> NextRewardDate() = 0;
};

// The settings' reminder switch: moved by the first-start notification prompt, and lined up with the system's
// notification permission once start-up has finished.
class PushSwitch {
public:
    virtual ~PushSwitch() = default;
    virtual void SwitchPush(bool on) = 0;
    virtual void CheckAndUpdatePush() = 0;
};

// The null forms: each answers "no" (or nothing) and logs "[GameContext] <name> is not built yet" once.
class NullService {
protected:
    explicit NullService(const char* name) : _name(name) {}
    void Asked();

private:
    const char* _name;
    bool _told = false;
};

class NullButterflyActivity final : public ButterflyActivity, NullService {
public:
    NullButterflyActivity() : NullService("butterfly activity") {}
    bool IsButterflyUnlock() override;
    bool CanShowBoxChrysalis(int levelChrysalisCount) override;
};
class NullChrysalisSettling final : public ChrysalisSettling, NullService {
public:
    NullChrysalisSettling() : NullService("chrysalis settling") {}
    void SettleChrysalis(int levelChrysalisCount) override;
};
class NullDictionaryLevel final : public DictionaryLevel, NullService {
public:
    NullDictionaryLevel() : NullService("dictionary level") {}
    void SetDictionaryLevel(const std::string& levelName) override;
    void OpenDictionary(const std::string& word, bool isFinish) override;
};
class NullPuppyRewardDate final : public PuppyRewardDate, NullService {
public:
    NullPuppyRewardDate() : NullService("puppy reward date") {}
    std::optional<engine::DateTime> NextRewardDate() override;
};
class NullPushSwitch final : public PushSwitch, NullService {
public:
    NullPushSwitch() : NullService("push switch") {}
    void SwitchPush(bool on) override;
    void CheckAndUpdatePush() override;
};
class NullGameSave final : public GameSave, NullService {
public:
    NullGameSave() : NullService("save") {}
    void SaveGame() override;
};

// A service slot: the real service once one is set, else the null one.
template <class Service, class Null>
class ServiceSlot {
public:
    void Set(Service* real) { _real = real; }
    bool IsBuilt() const { return _real != nullptr; }
    Service& Get() { return _real ? *_real : _null; }
    Service* operator->() { return &Get(); }

private:
    Service* _real = nullptr;
    Null _null;
};

struct GameContext {
    // Pages the flows open; none: nothing opens.
    PageOpener* Pages = nullptr;
    ServiceSlot<GameSave, NullGameSave> Save;
    // What a level end asks of the ad side; none: no interstitial is ever offered.
    LevelEndAds* Ads = nullptr;

    ServiceSlot<ButterflyActivity, NullButterflyActivity> Butterfly;
    ServiceSlot<ChrysalisSettling, NullChrysalisSettling> Chrysalis;
    ServiceSlot<DictionaryLevel, NullDictionaryLevel> Dictionary;
    ServiceSlot<PuppyRewardDate, NullPuppyRewardDate> PuppyReward;
    ServiceSlot<PushSwitch, NullPushSwitch> Push;

    GameContext() = default;
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
};

}  // namespace game
