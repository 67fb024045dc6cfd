#include "core/store/StoreMgr.h"

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/PrefStore.h"

namespace game {
namespace {

// A slot counts only when it holds text that decodes into a save root.
std::unique_ptr<StoreRoot> TryRead(const std::optional<std::string>& text, std::string* error) {
    if (!text) return nullptr;
    if (text->empty()) {
        *error = "empty file";
        return nullptr;
    }
    auto root = std::make_unique<StoreRoot>();
    if (!StoreSerializer::TryDecode(*text, *root, error)) return nullptr;
    return root;
}

}  // namespace

void StoreMgr::Init() {
    std::string secret = GameSettings::GetString("StoreSecret");
    if (secret.empty()) D::Error("[StoreMgr] The StoreSecret setting is missing; saves are not scrambled");
    _storeFile = std::make_unique<StoreFile>(FileName, secret);

    std::string error;
    auto latest = _storeFile->Load();
    std::unique_ptr<StoreRoot> root = TryRead(latest, &error);
    if (!root) {
        if (latest) D::Error("[StoreMgr] Newest save is unreadable ({0}); trying the previous one", error);
        std::string previousError;
        auto previous = _storeFile->LoadPrevious();
        root = TryRead(previous, &previousError);
        if (root) {
            _storeFile->KeepPrevious();
        } else {
            if (previous) D::Error("[StoreMgr] Previous save is unreadable too ({0}); starting fresh", previousError);
            root = std::make_unique<StoreRoot>();
        }
    }
    root->Init();
    StoreRoot::SetInst(std::move(root));
}

void StoreMgr::Save() {
    if (!_storeFile || !StoreRoot::Inst) {
        D::Error("[StoreMgr] Save before Init");
        return;
    }
    StoreRoot::Inst->Version = Version;
    FlushPrefs();
    std::string json = StoreSerializer::Encode(*StoreRoot::Inst);
    // The flag change reaches disk now rather than with the next save, so it names the newest slot.
    if (_storeFile->Save(json)) FlushPrefs();
}

void StoreMgr::Release() {
    _storeFile.reset();
}

void StoreMgr::FlushPrefs() {
    engine::PrefStore::Shared().Flush();
}

}  // namespace game
