#pragma once
// The word a word-feedback dialog is about.
#include <string>

#include "ui/framework/PageArg.h"

namespace game {

class FeedbackArg : public PageArg {
public:
    explicit FeedbackArg(std::string word = "") : Word(std::move(word)) {}
    std::string Word;
};

}  // namespace game
