#pragma once
// The loaded save, which the data managers need from the moment start-up has loaded it: taken as a
// reference, checked where it is taken.
#include "core/GameFail.h"
#include "core/store/StoreRoot.h"

namespace game {

inline StoreRoot& Store() {
    return Required(StoreRoot::Inst, "the save (StoreRoot)");
}

}  // namespace game
