#pragma once
// The two kinds of journey level, and the rule an Initials level names in its tip line.

namespace game {

enum class JourneyType { Crumbs = 0, Initials = 1, Count = 2 };

enum class InitialsCondition { None = 0, StartsWith = 1 };

}  // namespace game
