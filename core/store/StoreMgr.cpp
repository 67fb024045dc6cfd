#include "core/store/StoreMgr.h"

#include <climits>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/PrefStore.h"

namespace game {
namespace {

// A slot counts only when it holds text that decodes into a save root.
std::unique_ptr<StoreRoot> TryRead(StoreFile::SlotRead& read) {
    if (read.state != StoreFile::SlotRead::State::Read) return nullptr;
    if (read.text.empty()) {
        read.state = StoreFile::SlotRead::State::Unreadable;
        read.error = "empty file";
        return nullptr;
    }
    auto root = std::make_unique<StoreRoot>();
    if (!StoreSerializer::TryDecode(read.text, *root, &read.error)) {
        read.state = StoreFile::SlotRead::State::Unreadable;
        return nullptr;
    }
    return root;
}

}  // namespace

void StoreMgr::Init() {
    std::string secret = GameSettings::GetString("StoreSecret");
    _noSecret = secret.empty();
    if (_noSecret) {
        // Reading without the key would find nothing and the next save would bury the real slots.
        D::Error("[StoreMgr] The StoreSecret setting is missing; the saves are neither read nor written");
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        return;
    }
    _storeFile = std::make_unique<StoreFile>(FileName, secret);

    StoreFile::SlotRead latest = _storeFile->ReadLatest();
    StoreFile::SlotRead previous = _storeFile->ReadPrevious();
    std::unique_ptr<StoreRoot> latestRoot = TryRead(latest);
    std::unique_ptr<StoreRoot> previousRoot = TryRead(previous);
    using State = StoreFile::SlotRead::State;
    if (latest.state == State::Unreadable) {
        D::Error("[StoreMgr] Newest save is unreadable ({0}); trying the previous one", latest.error);
        _storeFile->KeepAside(_storeFile->LatestPath());
    }
    if (previous.state == State::Unreadable) {
        if (latestRoot)
            D::Error("[StoreMgr] The save before the newest is unreadable ({0}); keeping it aside", previous.error);
        else
            D::Error("[StoreMgr] Previous save is unreadable too ({0}); starting fresh", previous.error);
        _storeFile->KeepAside(_storeFile->PreviousPath());
    }

    std::unique_ptr<StoreRoot> root;
    if (latestRoot && previousRoot) {
        _saveCount = std::max(latestRoot->SaveCount, previousRoot->SaveCount);
        // The flag lags when the process ended between a save and the next preference flush.
        if (previousRoot->SaveCount > latestRoot->SaveCount) {
            root = std::move(previousRoot);
            _storeFile->KeepPrevious();
        } else {
            root = std::move(latestRoot);
        }
    } else if (latestRoot) {
        root = std::move(latestRoot);
    } else if (previousRoot) {
        root = std::move(previousRoot);
        _storeFile->KeepPrevious();
    } else {
        root = std::make_unique<StoreRoot>();
    }
    _saveCount = std::max(_saveCount, root->SaveCount);
    root->Init();
    StoreRoot::SetInst(std::move(root));
}

void StoreMgr::Save() {
    if (_noSecret) return;
    if (!_storeFile || !StoreRoot::Inst) {
        D::Error("[StoreMgr] Save before Init");
        return;
    }
    // Other preference changes reach disk with the save, as they always did; the slot flag alone asks
    // for no flush of its own.
    if (engine::PrefStore::Shared().IsDirty()) FlushPrefs();
    StoreRoot::Inst->Version = Version;
    int count = _saveCount < INT_MAX ? _saveCount + 1 : INT_MAX;
    StoreRoot::Inst->SaveCount = count;
    if (_storeFile->Save(StoreSerializer::Encode(*StoreRoot::Inst))) _saveCount = count;
}

void StoreMgr::Release() {
    _storeFile.reset();
}

void StoreMgr::FlushPrefs() {
    engine::PrefStore::Shared().Flush();
}

}  // namespace game
