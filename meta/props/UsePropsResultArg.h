#pragma once
// What one prop use did.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/store/PropsType.h"
#include "meta/props/UsePropResultType.h"

namespace game {

struct UsePropsResultArg {
    ::game::PropsType PropsType = ::game::PropsType::None;
    UsePropResultType ResultType = UsePropResultType::None;
    // The words a Hint or a Firework marked; none for a Shuffle or a failure.
    std::optional<std::vector<std::string>> ResultWordData;
    // Answers not yet found, counted before the prop acted.
    int32_t CurRemainAnswers = 0;
};

}  // namespace game
