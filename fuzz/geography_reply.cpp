// The consent backend's geography reply: any body is answered or refused, and only an answer with status
// code 0 stores the "UsShowPrivacyPolicy" flag, as 0 or 1.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/D.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/object/Node.h"  // complete before the routine headers: clang checks their handle casts
#include "platform/privacy/PrivacyPolicyManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        game::D::IsDebug = true;
        engine::Log::SetEnabled(false);
        // Preferences live in memory only here: nothing is flushed.
        engine::Paths::SetPersistentDataPath(
            (std::filesystem::temp_directory_path() / ("ws-fuzz-geo-" + std::to_string(::getpid()))).string());
        engine::PrefStore::ResetShared();
        return true;
    }();
    (void)ready;
    std::string body(reinterpret_cast<const char*>(data), size);
    auto& prefs = engine::PrefStore::Shared();
    prefs.DeleteKey(game::PrivacyPolicyDefine::UsShowKey);
    int answers = 0;
    bool answered = false;
    game::PrivacyPolicyManager::OnGeographyReply(200, "", body, [&](const std::optional<game::ResponseData>& r) {
        ++answers;
        answered = r.has_value();
        if (r && r->status.code != 0) __builtin_trap();
    });
    if (answers != 1) __builtin_trap();
    const int stored = prefs.GetInt(game::PrivacyPolicyDefine::UsShowKey, -1);
    if (answered ? (stored != 0 && stored != 1) : stored != -1) __builtin_trap();
    return 0;
}
