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

    // Loads into StoreRoot::Inst the newest readable slot: of two readable slots the one with the higher
    // save count, the flag's choice on a tie. A slot that exists but cannot be read is moved aside first.
    // A fresh save root only when no slot reads. Never fails. Without the StoreSecret setting nothing on
    // disk is read or written (a fresh root in memory).
    void Init();
    // Writes StoreRoot::Inst to the next slot with one durable write. A failed write is logged and leaves
    // the last good save. Preferences changed since the last flush are flushed first.
    void Save();
    // Drops the store file; the save root stays in memory.
    void Release();
    // Writes the preference store, and with it the slot flag, to disk (pause and quit).
    static void FlushPrefs();

    StoreFile* File() const { return _storeFile.get(); }
    // The save count the next save writes, less one.
    int SaveCount() const { return _saveCount; }

private:
    std::unique_ptr<StoreFile> _storeFile;
    int _saveCount = 0;
    bool _noSecret = false;
};

}  // namespace game
