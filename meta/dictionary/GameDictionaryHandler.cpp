/*
 * Finds definitions for a list of words in stages, each taking what it can answer off the list:
 * the cache, the remote bundles, the local bundles, and last the word service. It also opens the
 * dictionary page and requests bundle downloads. The state lives in GameDictionaryDataMgr: the
 * level name, the last level completed and a serial that tells a current reply from a late one.
 * SetCurLevel belongs before LoadWordDefine, which uses the level name to skip a level already
 * done.
 */
#include "meta/dictionary/GameDictionaryHandler.h"

#include <algorithm>
#include <memory>

#include "core/GameSettings.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/BundleManager.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "meta/dictionary/GameDictionaryArg.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {

// Missing settings count as not English, which keeps the dictionary closed.
bool IsEnglish() {
    auto* settings = DataMgr::Inst ? DataMgr::Inst->SettingsDataMgr.get() : nullptr;
    return settings && settings->CurLanguageCode() == "en-US";
}

// Falls back to Home, a screen for which IsLocalExist answers no.
GameScr CurrentScreen() {
    auto* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    return common ? common->CurrentGameScr : GameScr::Home;
}

bool Reachable() {
    return engine::Reachability::Get() != engine::NetworkReachability::NotReachable;
}

// Changes only ASCII letters; the bytes of other UTF-8 characters pass through untouched.
std::string Upper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// Works on UTF-16 units because the first byte of a UTF-8 word may be only part of a letter: "é"
// is two bytes but one unit. An empty word gives 0.
char16_t FirstUnit(const std::string& word) {
    std::u16string units = engine::utf16::FromUtf8(word);
    return units.empty() ? u'\0' : units[0];
}

// Words must match exactly, case included. Repeats of a found word are removed with it.
void RemoveFound(std::vector<std::string>& words, const DictionaryWordData& result) {
    std::erase_if(words, [&](const std::string& w) {
        return std::any_of(result.list.begin(), result.list.end(), [&](const auto& r) { return r.word == w; });
    });
}

}  // namespace

// Null until the data manager and its dictionary part exist, so callers check the result.
GameDictionaryDataMgr* GameDictionaryHandler::Data() {
    return DataMgr::Inst ? DataMgr::Inst->GameDictionaryDataMgr.get() : nullptr;
}

// Does nothing in other languages. Without a word it takes the last one found in the journey or
// the main game, depending on the screen; if none has been found the word stays empty and the
// pager picks its own start.
void GameDictionaryHandler::OpenDictionary(std::string word, bool isFinish) {
    if (!IsEnglish()) return;
    GameDictionaryDataMgr* data = Data();
    if (!data) return;
    if (word.empty() && DataMgr::Inst) {
        PlayDataMgr* play = nullptr;
        if (CurrentScreen() == GameScr::JourneyPlay)
            play = DataMgr::Inst->JourneyDataMgr.get();
        else
            play = DataMgr::Inst->MainPlayDataMgr.get();
        if (play && !play->GetFinishWord().empty()) word = play->GetFinishWord().back();
    }
    // Stored before the page opens, because the pager reads the current word to choose its first
    // page.
    data->UpdateCurWord(word);
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::GameDictionary, std::make_shared<GameDictionaryArg>(isFinish));
}

void GameDictionaryHandler::SetCurLevel(const std::string& levelName) {
    if (GameDictionaryDataMgr* data = Data()) data->UpdateCurLevelName(levelName);
}

// The callback runs before this returns unless a request goes out; then it waits for the reply,
// and does not run at all if a newer lookup has started by that time.
void GameDictionaryHandler::LoadWordDefine(const std::vector<std::string>& words, Callback callback) {
    GameDictionaryDataMgr* data = Data();
    if (!data) {
        if (callback) callback();
        return;
    }
    // This name is set only when a lookup completes and cleared when the service fails, so a
    // failed level is tried again. An empty level name never counts as done.
    if (!data->CurLevelName.empty() && data->CurLevelName == data->LastRequestLevelName) {
        if (callback) callback();
        return;
    }
    // A copy, because each stage removes the words it has answered.
    std::vector<std::string> working = words;
    data->UpdateRequestState(true);
    // From here on, a reply to an earlier request no longer matches and cannot add to this result.
    ++data->LookupSerial;
    DictionaryWordData result;
    JudgeCache(working, result);

    // Sets of paths, so words that lead to the same file have it loaded once.
    std::map<char16_t, std::set<std::string>> remote;
    std::map<char16_t, std::set<std::string>> local;
    const bool localApplies = IsLocalExist();
    for (const std::string& word : working) {
        const std::string remotePath = GameDictionaryDefine::FormPath(GameDictionaryDefine::RemoteFilePath, word);
        if (remotePath.empty()) continue;  // under two characters: only the service can tell
        if (AssetBundleMgr::ExistAsset(remotePath, true)) {
            remote[FirstUnit(word)].insert(remotePath);
            // A remote file wins: the word's own local path is not tried, and if the remote file
            // lacks the word it goes on to the service.
            continue;
        }
        if (!localApplies) continue;
        const std::string localPath = GameDictionaryDefine::FormPath(GameDictionaryDefine::LocalBundlePath, word);
        if (AssetBundleMgr::ExistAsset(localPath, true)) local[FirstUnit(word)].insert(localPath);
    }
    LoadAssetBundle(result, remote, working);
    LoadAssetBundle(result, local, working);
    // Stored before the request is sent, because OnReply appends the service's answers to this
    // list.
    data->SetWordData(std::move(result));
    if (!working.empty()) {
        PostWordData(working, std::move(callback));
        return;
    }
    // Reached only when no word is left over; otherwise OnReply marks the level.
    data->UpdateLastRequestLevelName(data->CurLevelName);
    if (callback) callback();
}

void GameDictionaryHandler::JudgeCache(std::vector<std::string>& words, DictionaryWordData& result) {
    GameDictionaryDataMgr* data = Data();
    if (!data) return;
    const auto& cache = data->GetCacheDefines();
    for (const std::string& word : words)
        if (auto it = cache.find(word); it != cache.end()) result.list.push_back(it->second);
    // Removed in a second pass, since erasing inside the loop above would invalidate its
    // iteration.
    RemoveFound(words, result);
}

// Tells whether the level being played, or just finished, is within the range that local
// definitions cover. If the limit were 10, level 10 would pass during play, and on the finish
// screen a stored level of 11 would still pass, as 11 - 1 is 10. Other screens never use local
// files.
bool GameDictionaryHandler::IsLocalExist() {
    auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    if (!main) return false;
    const int level = main->StageData.LevelIndex();
    switch (CurrentScreen()) {
        case GameScr::Play:
            return level <= GameDictionaryDefine::LocalExistDefineMaxLevel;
        // The level number has already moved on to the next level there.
        case GameScr::PlayFinish:
            return level - 1 <= GameDictionaryDefine::LocalExistDefineMaxLevel;
        default:
            return false;
    }
}

// Goes letter by letter and releases a letter's bundles once all its files are read. A file that
// is missing or unreadable leaves its words in the list for the next stage.
void GameDictionaryHandler::LoadAssetBundle(DictionaryWordData& result,
                                            const std::map<char16_t, std::set<std::string>>& groups,
                                            std::vector<std::string>& words) {
    GameDictionaryDataMgr* data = Data();
    if (!data || words.empty() || groups.empty()) return;
    for (const auto& [letter, paths] : groups) {
        for (const std::string& path : paths) {
            auto asset = AssetBundleMgr::LoadBundle<engine::TextAsset>(path);
            if (!asset) continue;
            std::string error;
            auto infos = DictionaryJson::ReadInfos(asset->Bytes(), &error);
            if (!infos) {
                // Its words go to the service instead.
                engine::Log::Error("[GameDictionaryHandler] Stored definitions " + path + " cannot be read (" + error +
                                   ")");
                continue;
            }
            // The whole file is cached, not just the words asked for, so later lookups can be
            // answered by JudgeCache without loading it again.
            data->AddCacheDefines(infos->defines);
            for (const auto& single : infos->defines) {
                auto it = std::find(words.begin(), words.end(), single.word);
                if (it == words.end()) continue;
                result.list.push_back(single);
                words.erase(it);
            }
        }
        for (const std::string& path : paths) AssetBundleMgr::UnloadAbAndAssets(path);
    }
}

// The type carries its namespace because inside this class the plain name PostWordData means the
// method.
std::string GameDictionaryHandler::ObjectToBytes(const ::game::PostWordData& data) {
    return DictionaryJson::Write(data);
}

// Trailing slashes are dropped, so "host//" and "host" give the same address. An empty result
// means no service is configured.
std::string GameDictionaryHandler::ServiceUrl() {
    std::string host = GameSettings::GetString("DictionaryHost");
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + ServicePath;
}

void GameDictionaryHandler::PostWordData(const std::vector<std::string>& words, Callback callback) {
    GameDictionaryDataMgr* data = Data();
    const std::string url = ServiceUrl();
    // No host configured counts as no way to the service.
    if (!Reachable() || url.empty()) {
        if (callback) callback();
        // Clearing the name lets the next LoadWordDefine for this level get past its early return
        // and try again.
        if (data) data->UpdateLastRequestLevelName("");
        return;
    }
    // Both are captured by value, so OnReply can compare the state at sending with the state when
    // the answer arrives.
    const int serial = data ? data->LookupSerial : 0;
    const std::string levelName = data ? data->CurLevelName : std::string();
    engine::HttpOptions options;
    options.timeoutMs = PostTimeoutMs;
    options.headers = {{"Content-Type", "application/json"}};
    options.maxBodyBytes = GameDictionaryDefine::MaxReplyBytes;
    ::game::PostWordData body{words};
    auto request = engine::Http::Post(url, ObjectToBytes(body), "application/json", options);
    request->OnDone = [serial, levelName, callback = std::move(callback)](engine::HttpRequest& r) {
        OnReply(serial, levelName, r.Succeeded(), r.Status(), r.Body(), r.Error(), callback);
    };
}

// A reply must pass four checks in turn: the transport, an HTTP status from 200 to 299, readable
// JSON, and a service code of 0. Each failure ends in the same helper.
void GameDictionaryHandler::OnReply(int serial, const std::string& levelName, bool transportOk, long status,
                                    const std::string& body, const std::string& transportError,
                                    const Callback& callback) {
    GameDictionaryDataMgr* data = Data();
    if (!data) return;
    // Only the lookup that sent the request may take its answer; a later one has its own.
    const bool current = serial == data->LookupSerial && levelName == data->CurLevelName;
    auto fail = [&](const std::string& why) {
        // Logged even for a late reply, but only the current lookup clears the level name and runs
        // its callback. The reason is escaped because it can contain text sent by the service.
        engine::Log::Warning("[GameDictionaryHandler] The word service failed: " + engine::Log::Escape(why));
        if (!current) return;
        data->UpdateLastRequestLevelName("");
        if (callback) callback();
    };
    if (!transportOk || status < 200 || status >= 300) {
        fail(transportOk ? "HTTP " + std::to_string(status) : transportError);
        return;
    }
    std::string error;
    auto reply = DictionaryJson::ReadReply(body, &error);
    if (!reply) {
        fail("unreadable reply (" + error + ")");
        return;
    }
    if (reply->status.code != 0) {
        fail("code " + std::to_string(reply->status.code) + " " + reply->status.message);
        return;
    }
    // Done before caching, because the lookups compare words exactly: a reply for "cat" is stored
    // as "CAT".
    for (auto& single : reply->data.list) single.word = Upper(std::move(single.word));
    // Cached before the check for a late reply, so an answer that came too late for its own lookup
    // still serves later ones.
    data->AddCacheDefines(reply->data.list);
    if (!current) return;
    auto& list = data->WordData().list;
    // Appended, so the definitions already found in the cache and the bundles stay in the list.
    list.insert(list.end(), reply->data.list.begin(), reply->data.list.end());
    // The level counts as done even if the service left some words out; they are not asked for
    // again while this name stands.
    data->UpdateLastRequestLevelName(data->CurLevelName);
    if (callback) callback();
}

// Asks for all listed bundles in one call, and only when the network is reachable, pulling is
// allowed and there is something to pull.
void GameDictionaryHandler::RequestDictionaryBundle() {
    GameDictionaryDataMgr* data = Data();
    if (!data || !Reachable() || !data->CanPullBundle || data->BundleFilePath.empty()) return;
    // Without a content host every bundle would fail, loudly, at each opening.
    BundleManager* bundles = BundleManager::Instance;
    if (!bundles || !bundles->DataManager() || bundles->DataManager()->GetBundleSettings().Host.empty()) return;
    std::vector<std::string> paths;
    for (const auto& [letter, path] : data->BundleFilePath) paths.push_back(path);
    AssetBundleMgr::DownLoadBundle(paths, GameDictionaryDefine::PullIdentifier);
}

}  // namespace game
