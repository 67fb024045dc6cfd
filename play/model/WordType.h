#pragma once
// The kind of an answer word; the word views pick their find animation by it.
namespace game {

enum class WordType : int {
    Answer = 0,
    Bonus = 1,
    Chrysalis = 2,
};

}  // namespace game
