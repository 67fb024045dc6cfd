#pragma once
// The real game executable, run as a person runs it, and what a run leaves in its save folder: the output,
// the device log's lines and events, the save as the next start loads it, and each slot file on its own.
#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/GameSettings.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "tests/support/TempFolder.h"

namespace game::test {

// Runs `wordsearch args` (with `env` before it, under a time-out) with its standard output in `outFile` and
// its errors in `errFile` (the same file: both there). Its exit code; -1 when it did not exit by itself.
inline int RunExecutable(const std::string& args, const std::string& outFile, const std::string& errFile,
                         const std::string& env = "", int timeoutSeconds = 120) {
    std::string cmd = env + " timeout " + std::to_string(timeoutSeconds) + " " + WS_BIN_DIR + "/wordsearch " + args +
                      " >" + outFile + (errFile == outFile ? std::string(" 2>&1") : " 2>" + errFile);
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The headless game on save folder `saveDir` and the shipped data, `args` after; all it prints goes to
// <saveDir>/run.log (see RunLog).
inline int RunHeadless(const std::string& saveDir, const std::string& args, int timeoutSeconds = 120) {
    const std::string log = saveDir + "/run.log";
    return RunExecutable("--headless --save-dir " + saveDir + " --data-dir " + WS_DATA_DIR + " " + args, log, log, "",
                         timeoutSeconds);
}

// The headless game playing `script` (written to <saveDir>/<fileName>) to its end.
inline int RunHeadlessScript(const std::string& saveDir, const std::string& script, int timeoutSeconds = 120,
                             const std::string& fileName = "script.txt") {
    const std::string file = saveDir + "/" + fileName;
    engine::Files::WriteAll(file, script);
    return RunHeadless(saveDir, "--script " + file, timeoutSeconds);
}

// What the last RunHeadless on `saveDir` printed.
inline std::string RunLog(const std::string& saveDir) {
    return engine::Files::ReadAll(saveDir + "/run.log").value_or("");
}

// Every line of <saveDir>/device-log.jsonl that parses, in order; every run in the folder adds its own.
inline std::vector<engine::Json> DeviceLogLines(const std::string& saveDir) {
    std::vector<engine::Json> out;
    std::istringstream lines(engine::Files::ReadAll(saveDir + "/device-log.jsonl").value_or(""));
    std::string line;
    while (std::getline(lines, line))
        if (auto json = engine::JsonUtil::ParseBounded(line)) out.push_back(std::move(*json));
    return out;
}

// The device log's analytics events named `name`, in order.
inline std::vector<engine::Json> DeviceLogEvents(const std::string& saveDir, const std::string& name) {
    std::vector<engine::Json> out;
    for (auto& line : DeviceLogLines(saveDir))
        if (line.is_object() && line.value("kind", "") == "event" && line.value("name", "") == name)
            out.push_back(std::move(line));
    return out;
}

// Starts the store on `saveDir` as the next start would, hands `read` the save it loaded (the preference
// store is that folder's meanwhile), and puts the store and the folders back. What `read` returns.
template <class Read>
decltype(auto) WithLoadedSave(const std::string& saveDir, Read&& read) {
    struct Loaded {
        std::string previous = engine::Paths::PersistentDataPath();
        std::optional<StoreMgr> store;
        explicit Loaded(const std::string& dir) {
            engine::Paths::SetPersistentDataPath(dir);
            engine::PrefStore::ResetShared();
            store.emplace();
            store->Init();
        }
        ~Loaded() {
            store->Release();
            StoreRoot::SetInst(nullptr);
            engine::Paths::SetPersistentDataPath(previous);
            engine::PrefStore::ResetShared();
        }
    } loaded(saveDir);
    return std::forward<Read>(read)(*StoreRoot::Inst);
}

// A copy of the save the next start on `saveDir` loads.
inline std::unique_ptr<StoreRoot> LoadSave(const std::string& saveDir) {
    return WithLoadedSave(saveDir, [](StoreRoot& loaded) {
        auto root = std::make_unique<StoreRoot>();
        StoreSerializer::TryDecode(StoreSerializer::Encode(loaded), *root);
        return root;
    });
}

// One slot ("A" or "B") on its own, unscrambled and decoded; nothing when it is missing or does not decode.
inline std::unique_ptr<StoreRoot> ReadSlot(const std::string& saveDir, const char* letter) {
    auto bytes = engine::Files::ReadAll(saveDir + "/" + StoreFile::StoreKey + "/" + letter + StoreMgr::FileName);
    if (!bytes) return nullptr;
    std::string previous = engine::Paths::PersistentDataPath();
    engine::Paths::SetPersistentDataPath(saveDir);
    engine::PrefStore::ResetShared();
    StoreFile file(StoreMgr::FileName, GameSettings::GetString("StoreSecret"));
    std::string text = file.Decrypt(*bytes);
    engine::Paths::SetPersistentDataPath(previous);
    engine::PrefStore::ResetShared();
    auto root = std::make_unique<StoreRoot>();
    if (!StoreSerializer::TryDecode(text, *root)) return nullptr;
    return root;
}

// Scrambles `text` with the shipped key into slot `letter` ("A" or "B") of `saveDir`, as a save would.
inline bool WriteSlot(const std::string& saveDir, const char* letter, const std::string& text) {
    std::string previous = engine::Paths::PersistentDataPath();
    engine::Paths::SetPersistentDataPath(saveDir);
    engine::PrefStore::ResetShared();
    bool ok;
    {
        StoreFile file(StoreMgr::FileName, GameSettings::GetString("StoreSecret"));
        ok = engine::Files::WriteAll(saveDir + "/" + StoreFile::StoreKey + "/" + letter + StoreMgr::FileName,
                                     file.Encrypt(text));
    }
    engine::Paths::SetPersistentDataPath(previous);
    engine::PrefStore::ResetShared();
    return ok;
}

}  // namespace game::test
