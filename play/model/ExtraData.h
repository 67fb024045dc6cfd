#pragma once
// One extra word of the running level. Pooled through StackFactory<ExtraData>.
#include <string>

#include "ui/framework/IStackObject.h"

namespace game {

class ExtraData : public IStackObject {
public:
    std::string Word;
    bool IsFind = false;

    void Init(const std::string& word) {
        Word = word;
        IsFind = false;
    }
    void SetFind(bool find) { IsFind = find; }
    void Cleanup() override {
        IsFind = false;
        Word.clear();
    }
};

}  // namespace game
