/*
 * Writes the custom record as one line of JSON and formats its install date with zero-padded
 * fields.
 */
#include "platform/support/AiHelpCustom.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace game {

std::string AiHelpCustom::ToJson() const {
    nlohmann::ordered_json j;
    j["InstallDate"] = InstallDate;
    j["LevelName"] = LevelName;
    j["Nelvar"] = Nelvar;
    // Invalid UTF-8 is replaced in the output; the library's default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AiHelpCustom::FormatInstallDate(engine::DateTime t) {
    return fmt::format("{:02d}/{:02d}/{:04d} {:02d}:{:02d}:{:02d}", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(),
                       t.Second());
}

}  // namespace game
