/*
 * Keeps the current save root in one function-local static and exposes it through the raw pointer
 * Inst, and builds or resets the sections of a root.
 */
#include "core/store/StoreRoot.h"

namespace game {
namespace {

std::unique_ptr<StoreRoot>& Owned() {
    static std::unique_ptr<StoreRoot> root;
    return root;
}

template <class T>
void CreateIfMissing(std::unique_ptr<T>& section) {
    if (section) return;
    section = std::make_unique<T>();
    section->Reset();
}

}  // namespace

// Replacing the root destroys the old one with its sections, so pointers taken from it die here
// and Inst is refreshed at once.
void StoreRoot::SetInst(std::unique_ptr<StoreRoot> root) {
    Owned() = std::move(root);
    Inst = Owned().get();
}

void StoreRoot::Init() {
    CreateIfMissing(Analyze);
    CreateIfMissing(Butterfly);
    CreateIfMissing(Common);
    CreateIfMissing(Guide);
    CreateIfMissing(Journey);
    CreateIfMissing(Play);
    CreateIfMissing(Props);
    CreateIfMissing(PuppyReward);
    CreateIfMissing(Rate);
    CreateIfMissing(Settings);
    CreateIfMissing(UserSurvey);
}

// Loaded values are overwritten too, unlike in Init.
void StoreRoot::Reset() {
    // Every section must exist; Init first makes sure of that instead of crashing.
    Init();
    Analyze->Reset();
    Butterfly->Reset();
    Common->Reset();
    Guide->Reset();
    Journey->Reset();
    Play->Reset();
    Props->Reset();
    PuppyReward->Reset();
    Rate->Reset();
    Settings->Reset();
    UserSurvey->Reset();
}

}  // namespace game
