#pragma once
// Owner of the saved game on disk: loads the save root at start and writes it on request.
#include <memory>
#include <string>
#include <vector>

#include "core/store/StoreFile.h"

namespace game {

class StoreRoot;

class StoreMgr {
public:
    static constexpr int Version = 1;
    static constexpr const char* FileName = "StoreData";

    // A level or a save count past these is damage, not play (the ladder repeats past its end).
    static constexpr int MaxLevelIndex = 1'000'000;
    static constexpr int MaxSaveCount = 1'000'000'000;

    // Loads into StoreRoot::Inst the newest complete slot: of two the one with the higher save count, the
    // flag's choice on a tie. A slot that exists but cannot be read, or reads without the sections and
    // values a save always has, is logged and moved aside first. When no slot loads, the slots moved aside
    // earlier are tried (the newest that loads is brought back); a fresh save root only when none loads.
    // Never fails. Without the StoreSecret setting, or when the slots were written with another secret,
    // nothing on disk is read or written (a fresh root in memory).
    void Init();
    // Writes StoreRoot::Inst to the next slot with one durable write. A failed write is logged and leaves
    // the last good save; the next save tries the same slot again. Preferences changed since the last
    // flush are flushed first.
    void Save();
    // The last save asked for did not reach disk (and why).
    bool LastSaveFailed() const { return _lastSaveFailed; }
    const std::string& LastSaveError() const { return _lastSaveError; }
    // Before anything starts: false, with one line in `problem`, when the slots in the save folder were
    // written with a secret other than `secret` (loading them would start a new player over them).
    static bool CheckSecret(const std::string& secret, std::string* problem);
    // What makes a decoded save unfit to load (a missing section, a value out of range), one entry per
    // field; empty when it is complete.
    static std::vector<std::string> FindIncomplete(const StoreRoot& root);
    // Drops the store file; the save root stays in memory.
    void Release();
    // Writes the preference store, and with it the slot flag, to disk (pause and quit).
    static void FlushPrefs();

    StoreFile* File() const { return _storeFile.get(); }
    // The save count the next save writes, less one.
    int SaveCount() const { return _saveCount; }

private:
    std::unique_ptr<StoreRoot> RecoverKeptAside();

    std::unique_ptr<StoreFile> _storeFile;
    int _saveCount = 0;
    size_t _lastSaveBytes = 0;
    bool _noSecret = false;
    bool _lastSaveFailed = false;
    std::string _lastSaveError;
};

}  // namespace game
