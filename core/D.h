#pragma once
// The game's log helper: the one way components report failures. Messages start with the component's
// bracketed tag, for example "[GameManager]Can't create duplicated GameManager instances!".
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace game {

class D {
public:
    // Off until the launcher switches it on; while off, Error costs nothing and reports nothing.
    static inline bool IsDebug = false;

    // With arguments the message is a "{0}"-style format; without, it is logged unchanged.
    template <class... Args>
    static void Error(std::string_view message, Args&&... args) {
        if (!IsDebug) return;
        if constexpr (sizeof...(Args) == 0) {
            engine::Log::Error(message);
        } else {
            engine::Log::Error(SafeFormat(message, std::forward<Args>(args)...));
        }
    }

    // The colour is for consoles that show it; it does not change the text.
    template <class... Args>
    static void Error(std::string_view message, engine::Color /*color*/, Args&&... args) {
        Error(message, std::forward<Args>(args)...);
    }

    static std::string Format(std::string_view message, engine::Color /*color*/) { return std::string(message); }

    // Formats "{0}"-style text; a bad format never throws: the raw text is returned with a note.
    template <class... Args>
    static std::string SafeFormat(std::string_view message, Args&&... args) {
        try {
            return fmt::format(fmt::runtime(message), std::forward<Args>(args)...);
        } catch (const fmt::format_error& e) {
            return std::string(message) + " (format error: " + e.what() + ")";
        }
    }
};

}  // namespace game
