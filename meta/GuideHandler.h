#pragma once
// The guides around a level: what follows a level screen's show animation (the chrysalis-box animation
// and the level-bound play guides), the extra-word guide once per player, and the newbie guide reopening
// on level 1 after each found word until its last step has been shown.
namespace game {

class GuideHandler {
public:
    // The seconds between a found word and the newbie guide's next step (one letter flight).
    static constexpr float NextNewbieDelay = 0.53333336f;
    // The levels whose start introduces a prop, once per player.
    static constexpr int ShuffleGuideLevel = 2;
    static constexpr int HintGuideLevel = 5;
    static constexpr int FireworkGuideLevel = 20;

    // The main level screen's show animation has completed.
    static void TryShowMainPlayGuide();
    // The journey level screen's show animation has completed.
    static void TryShowJourneyPlayGuide();
    // After an extra word reached the jar: the extra-word guide the first time. True when it opened.
    static bool TryShowExtraGuide();
    // After a found answer on a level that goes on: input held for `delay` seconds, then the next step.
    static void TryShowNextNewbieGuide(float delay);
};

}  // namespace game
