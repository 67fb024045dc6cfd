#pragma once
// Marks a section of the saved game. Every section also has a constructor and Reset, which give the
// two sets of defaults the save format relies on.

namespace game {

class IStoreData {
public:
    virtual ~IStoreData() = default;
};

}  // namespace game
