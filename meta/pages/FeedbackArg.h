#pragma once
// What the feedback form is opened about: a word of the dictionary, or nothing (the settings' feedback).
#include <string>
#include <utility>

#include "ui/framework/PageArg.h"

namespace game {

class FeedbackArg : public PageArg {
public:
    FeedbackArg() = default;
    explicit FeedbackArg(std::string word) : Word(std::move(word)) {}
    std::string Word;
};

}  // namespace game
