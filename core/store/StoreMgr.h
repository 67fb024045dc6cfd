#pragma once
// Owner of the saved game on disk: loads the save root at start and writes it on request.
#include <memory>
#include <string>

#include "core/store/StoreFile.h"

namespace game {

class StoreMgr {
public:
    static constexpr int Version = 1;
    static constexpr const char* FileName = "StoreData";

    // Loads the newest readable slot into StoreRoot::Inst; the slot before it when the newest is
    // missing or damaged; a fresh save root only when neither reads. Never fails.
    void Init();
    // Writes StoreRoot::Inst to the next slot. A failed write is logged and leaves the last good save.
    void Save();
    // Drops the store file; the save root stays in memory.
    void Release();
    // Writes the preference store (and so the slot flag) to disk; for pause and quit.
    static void FlushPrefs();

    StoreFile* File() const { return _storeFile.get(); }

private:
    std::unique_ptr<StoreFile> _storeFile;
};

}  // namespace game
