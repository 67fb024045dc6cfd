#pragma once

namespace game {

// How one finished drag was judged; shared by both play modes.
enum class SelectBoxResultType { None = 0, Error = 1, Answer = 2, Extra = 3, RepeatAnswer = 4, RepeatExtra = 5 };

}  // namespace game
