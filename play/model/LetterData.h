#pragma once
// One cell of the letter panel. Its id is row * 100 + column.
#include "ui/framework/IStackObject.h"

namespace game {

class LetterData : public IStackObject {
public:
    char16_t Letter = u'\0';
    int Id = 0;

    int X() const { return Id % 100; }
    int Y() const { return Id / 100; }

    void SetLetter(char16_t letter, int id) {
        Letter = letter;
        Id = id;
    }
    // A cell carries nothing that outlives its next SetLetter.
    void Cleanup() override {}
};

}  // namespace game
