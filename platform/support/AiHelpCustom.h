#pragma once
// The small custom record handed to the support SDK with the player's identity.
#include <string>

#include "engine/base/DateTime.h"

namespace game {

class AiHelpCustom {
public:
    std::string InstallDate;
    std::string LevelName;
    std::string Nelvar;

    AiHelpCustom(std::string installDate, std::string levelName, std::string nelvar)
        : InstallDate(std::move(installDate)), LevelName(std::move(levelName)), Nelvar(std::move(nelvar)) {}
    // Members in this order.
    std::string ToJson() const;
    // The invariant general date-and-time form: "MM/dd/yyyy HH:mm:ss".
    static std::string FormatInstallDate(engine::DateTime time);
};

}  // namespace game
