#pragma once
// What one kind of level does its own way inside the shared level flow: the main ladder, a journey Crumbs
// level and a journey Initials level. Everything else of a level's life is the flow's, once for all kinds.
namespace game {

class LevelRules {
public:
    virtual ~LevelRules() = default;
    // The ad position the level-end interstitial is offered at.
    virtual const char* LevelEndPosition() const = 0;
    // Whether the level hides chrysalis words (the butterflies' activity) and settles them at its end.
    virtual bool HasChrysalisWords() const = 0;
    // Without an interstitial: true, the way out waits out the input pause; false, it goes at once while the
    // input stays held for the pause.
    virtual bool LeavesAfterInputPause() const = 0;
};

// The main ladder: every level hides chrysalis words; the level-complete page comes at once.
class MainLadderRules final : public LevelRules {
public:
    const char* LevelEndPosition() const override { return "level_end"; }
    bool HasChrysalisWords() const override { return true; }
    bool LeavesAfterInputPause() const override { return false; }
};

// A journey level of revealed letters: chrysalis words as on the ladder; the map comes after the pause.
class CrumbsRules final : public LevelRules {
public:
    const char* LevelEndPosition() const override { return "journey_crumbs_level_end"; }
    bool HasChrysalisWords() const override { return true; }
    bool LeavesAfterInputPause() const override { return true; }
};

// A journey level of words sharing their first letter: no chrysalis words.
class InitialsRules final : public LevelRules {
public:
    const char* LevelEndPosition() const override { return "journey_initials_level_end"; }
    bool HasChrysalisWords() const override { return false; }
    bool LeavesAfterInputPause() const override { return true; }
};

}  // namespace game
