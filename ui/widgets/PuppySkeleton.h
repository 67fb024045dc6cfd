#pragma once
// The puppy's animations for the skeleton stand-in: each a run of the puppy atlas's poses, evenly spread
// over the animation. A fresh copy per widget, since a bark adds an event key to its own animation.
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace game {

class PuppySkeleton {
public:
    // The companion: idle, idle1, laugh, exciting, bark, happy and their resting loop idle2 (idle, idle,
    // idle1); the level-complete cheer (FinishPageAppear, FinishPageHappy, FinishPageIdle) and the dialog's
    // peek (PageAppear, PageIdle).
    static std::shared_ptr<engine::SkeletonData> Puppy();
    // The paw in front of the puppy on the level-complete page and the reward dialog.
    static std::shared_ptr<engine::SkeletonData> Paw();
};

}  // namespace game
