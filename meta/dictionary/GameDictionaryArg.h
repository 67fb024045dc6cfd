#pragma once
// How the dictionary page is opened: from the level-complete screen (the finished level's found words) or
// from play.
#include "ui/framework/PageArg.h"

namespace game {

class GameDictionaryArg : public PageArg {
public:
    GameDictionaryArg() = default;
    explicit GameDictionaryArg(bool isFinishPage) : IsFinishPage(isFinishPage) {}
    bool IsFinishPage = false;
};

}  // namespace game
