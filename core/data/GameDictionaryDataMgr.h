#pragma once
// The word dictionary's data; its bundle index and definition cache come with the dictionary.

namespace game {

class GameDictionaryDataMgr {
public:
    void Init() {}
    void Release() {}
};

}  // namespace game
