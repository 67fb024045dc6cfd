// Locale tables ship in the data folder and in bundles: any table must load or be refused, and any text in
// it, used as a format with arguments, must give a text, never a throw or a read past its end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/LocaleMgr.h"
#include "engine/io/Json.h"
#include "fuzz/QuietLogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::LocaleMgr::Reset();
    game::LocaleMgr::SetTableLoader([&text](const std::string&) -> std::optional<std::string> { return text; });
    game::LocaleMgr::SetLanguageCode("en-US");
    const std::array<std::string, 3> args = {"1", "{0}", std::string(3, '\xC3')};
    // Every key of the table, as the game asks for it: plain and as a format.
    if (auto json = engine::JsonUtil::ParseBounded(text); json && json->is_object()) {
        for (auto it = json->begin(); it != json->end(); ++it) {
            game::LocaleMgr::TranslateFromLocaleKey(it.key());
            game::LocaleMgr::TranslateFromLocaleKey(it.key(), args);
        }
    }
    game::LocaleMgr::TranslateFromLocaleKey("Common_Btn_Level", args);
    // The text itself as a format.
    std::string error;
    game::LocaleMgr::FormatComposite(text, args, &error);
    game::LocaleMgr::Reset();
    return 0;
}
