#include "core/store/StoreMgr.h"

#include <climits>
#include <set>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace game {
namespace {

// A slot counts only when it holds text that decodes into a complete save root.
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
    std::vector<std::string> problems = StoreMgr::FindIncomplete(*root);
    if (!problems.empty()) {
        read.state = StoreFile::SlotRead::State::Unreadable;
        read.error = "incomplete: ";
        for (size_t i = 0; i < problems.size(); ++i) read.error += (i ? "; " : "") + problems[i];
        return nullptr;
    }
    return root;
}

// The fingerprint kept names another key, there are slots, and none of them (kept aside ones included)
// reads with this key: whole saves of another key, not damage. A slot that reads means this key is the
// right one after all (a run with a wrong key set the real slots aside and noted its own key).
bool WrittenWithAnotherSecret(const StoreFile& file) {
    if (!file.WrittenWithOtherSecret()) return false;
    std::vector<std::string> paths = file.KeptAside();
    paths.push_back(file.StorePathA());
    paths.push_back(file.StorePathB());
    bool anySlot = false;
    for (const std::string& path : paths) {
        StoreFile::SlotRead read = file.ReadSlotAt(path);
        if (read.state == StoreFile::SlotRead::State::Missing) continue;
        anySlot = true;
        if (TryRead(read)) return false;
    }
    return anySlot;
}

void CheckRange(std::vector<std::string>& problems, const char* field, long long value, long long low, long long high) {
    if (value >= low && value <= high) return;
    std::string range =
        high == INT_MAX ? "at least " + std::to_string(low) : std::to_string(low) + " to " + std::to_string(high);
    problems.push_back(std::string(field) + " is " + std::to_string(value) + ", not " + range);
}

}  // namespace

std::vector<std::string> StoreMgr::FindIncomplete(const StoreRoot& root) {
    std::vector<std::string> problems;
    // Every save has these; without them the player would silently start again.
    if (!root.Play) problems.emplace_back("Play is missing");
    if (!root.Props) problems.emplace_back("Props is missing");
    if (!root.Common) problems.emplace_back("Common is missing");
    if (!root.Butterfly) problems.emplace_back("Butterfly is missing");
    CheckRange(problems, "SaveCount", root.SaveCount, 0, MaxSaveCount);
    if (root.Play) {
        CheckRange(problems, "Play.LevelIndex", root.Play->LevelIndex, 1, MaxLevelIndex);
        CheckRange(problems, "Play.TodayLevelCount", root.Play->TodayLevelCount, 0, INT_MAX);
    }
    if (root.Props) {
        CheckRange(problems, "Props.CoinNum", root.Props->CoinNum, 0, INT_MAX);
        CheckRange(problems, "Props.ShuffleCount", root.Props->ShuffleCount, 0, INT_MAX);
        CheckRange(problems, "Props.HintCount", root.Props->HintCount, 0, INT_MAX);
        CheckRange(problems, "Props.FireworkCount", root.Props->FireworkCount, 0, INT_MAX);
    }
    if (root.Common) {
        CheckRange(problems, "Common.TotalAppStart", root.Common->TotalAppStart, 0, INT_MAX);
        CheckRange(problems, "Common.ExtraCollectCount", root.Common->ExtraCollectCount, 0, INT_MAX);
        CheckRange(problems, "Common.PlayDays", root.Common->PlayDays, 0, INT_MAX);
        CheckRange(problems, "Common.LiveDays", root.Common->LiveDays, 0, INT_MAX);
    }
    if (root.Analyze) CheckRange(problems, "Analyze.TotalLevelFinished", root.Analyze->TotalLevelFinished, 0, INT_MAX);
    if (root.Butterfly) {
        const ButterflyData& b = *root.Butterfly;
        CheckRange(problems, "Butterfly.LevelChrysalisCount", b.LevelChrysalisCount, 0, 2);
        CheckRange(problems, "Butterfly.ButterFlyToken", b.ButterFlyToken, 0, INT_MAX);
        CheckRange(problems, "Butterfly.UnhatchedChrysalisCount", b.UnhatchedChrysalisCount, 0, INT_MAX);
        CheckRange(problems, "Butterfly.LastChrysalisProgressCount", b.LastChrysalisProgressCount, 0, INT_MAX);
        CheckRange(problems, "Butterfly.ContinueHatchFailCount", b.ContinueHatchFailCount, 0, INT_MAX);
        CheckRange(problems, "Butterfly.ButterFlyRatingGuideStep", b.ButterFlyRatingGuideStep, 0, 2);
        // A hatch list holds each butterfly once; an id twice or below 0 is damage, not a collection.
        std::set<int> seen;
        for (int id : b.ButterFlyHatchList) {
            CheckRange(problems, "Butterfly.ButterFlyHatchList id", id, 0, INT_MAX);
            if (!seen.insert(id).second)
                problems.push_back("Butterfly.ButterFlyHatchList holds " + std::to_string(id) + " twice");
        }
        for (const auto& [id, rating] : b.ButterFlyStarRatings)
            CheckRange(problems, "Butterfly.ButterFlyStarRatings rating", rating, 1, INT_MAX);
    }
    return problems;
}

bool StoreMgr::CheckSecret(const std::string& secret, std::string* problem) {
    if (secret.empty()) return true;
    // Only read: a refused start leaves the folder as it was (the store file would make its folder).
    const std::string saved =
        engine::PrefStore::Shared().GetString(StoreFile::SecretIdKeyFor(StoreFile::FlagKeyFor(FileName)));
    if (saved.empty() || saved == StoreFile::SecretId(secret)) return true;
    if (!engine::Files::Exists(engine::Paths::Join(engine::Paths::PersistentDataPath(), StoreFile::StoreKey)))
        return true;
    if (!WrittenWithAnotherSecret(StoreFile(FileName, secret))) return true;
    if (problem)
        *problem = "the saved game in " + engine::Paths::PersistentDataPath() +
                   " was written with another StoreSecret than this build's settings.json holds";
    return false;
}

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
    if (WrittenWithAnotherSecret(*_storeFile)) {
        // Not damage: the slots are whole, only unreadable with this key. Leave them for the right one.
        D::Error("[StoreMgr] The saves were written with another StoreSecret; they are neither read nor written");
        _noSecret = true;
        _storeFile.reset();
        auto root = std::make_unique<StoreRoot>();
        root->Init();
        StoreRoot::SetInst(std::move(root));
        return;
    }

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
        root = RecoverKeptAside();
    }
    if (!root) root = std::make_unique<StoreRoot>();
    // Slots that loaded were written with this key (older saves kept no fingerprint).
    if (latestRoot || previousRoot || root->SaveCount > 0) _storeFile->RememberSecret();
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
    int count = _saveCount < MaxSaveCount ? _saveCount + 1 : MaxSaveCount;
    StoreRoot::Inst->SaveCount = count;
    std::string error;
    // Room for a little more than the last save, which the next one rarely outgrows.
    std::string text = StoreSerializer::Encode(*StoreRoot::Inst, _lastSaveBytes + _lastSaveBytes / 8 + 4096);
    _lastSaveBytes = text.size();
    _lastSaveFailed = !_storeFile->Save(std::move(text), &error);
    if (_lastSaveFailed) {
        _lastSaveError = error;
        D::Error("[StoreMgr] The game was not saved ({0}); the next save tries again", error);
    } else {
        _saveCount = count;
        _lastSaveError.clear();
    }
}

std::unique_ptr<StoreRoot> StoreMgr::RecoverKeptAside() {
    // Slots set aside by an earlier start (another key then, or damage): the newest that loads now is
    // the player's, not a fresh game.
    std::unique_ptr<StoreRoot> best;
    std::string bestPath;
    for (const std::string& path : _storeFile->KeptAside()) {
        StoreFile::SlotRead read = _storeFile->ReadSlotAt(path);
        std::unique_ptr<StoreRoot> root = TryRead(read);
        if (root && (!best || root->SaveCount > best->SaveCount)) {
            best = std::move(root);
            bestPath = path;
        }
    }
    if (!best) return nullptr;
    if (!_storeFile->RestoreAsLatest(bestPath)) return best;  // loaded all the same; the next save keeps it
    D::Error("[StoreMgr] No slot loaded; brought back the save kept aside as {0}", bestPath);
    return best;
}

void StoreMgr::Release() {
    _storeFile.reset();
}

void StoreMgr::FlushPrefs() {
    engine::PrefStore::Shared().Flush();
}

}  // namespace game
