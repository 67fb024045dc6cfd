#pragma once
// The game's one failure policy for a call that cannot go on: say why in one log line, with the component's
// bracketed tag and "{0}"-style arguments, and return (with a value, in the _V forms). For what may legally
// be absent, take a service from the context instead; for a manager that must exist after start-up, take a
// reference through its Get(), which asserts once where it is taken.
//
//   GAME_FAIL_NULL_V(data, false, "[MainPlayHandler] no main play data");
//   GAME_FAIL_COND(index < 0, "[GridData] row {0} out of range", index);
#include <cstdlib>
#include <string>

#include "core/D.h"
#include "engine/base/Log.h"

#define GAME_FAIL_COND(cond, ...)          \
    do {                                   \
        if (cond) [[unlikely]] {           \
            ::game::D::Error(__VA_ARGS__); \
            return;                        \
        }                                  \
    } while (false)

#define GAME_FAIL_COND_V(cond, value, ...) \
    do {                                   \
        if (cond) [[unlikely]] {           \
            ::game::D::Error(__VA_ARGS__); \
            return value;                  \
        }                                  \
    } while (false)

#define GAME_FAIL_NULL(ptr, ...) GAME_FAIL_COND((ptr) == nullptr, __VA_ARGS__)
#define GAME_FAIL_NULL_V(ptr, value, ...) GAME_FAIL_COND_V((ptr) == nullptr, value, __VA_ARGS__)

namespace game {

// A manager that must exist once start-up has made it: `what` names it in the one line logged before the
// process stops, instead of a crash somewhere behind a null pointer.
template <class T>
T& Required(T* manager, const char* what) {
    if (manager == nullptr) [[unlikely]] {
        engine::Log::Error(std::string("[GameFail] ") + what + " is used before start-up made it");
        std::abort();
    }
    return *manager;
}

}  // namespace game
