#pragma once
// Base of a save root: its format version and the two steps that make a loaded tree usable.

namespace game {

class AbstractStoreRoot {
public:
    // 0 when constructed; every save writes the current version. Not interpreted when loading.
    int Version = 0;

    virtual ~AbstractStoreRoot() = default;
    // Brings the tree to a usable state after loading.
    virtual void Init() = 0;
    // Puts every section back to its reset defaults.
    virtual void Reset() = 0;
};

}  // namespace game
