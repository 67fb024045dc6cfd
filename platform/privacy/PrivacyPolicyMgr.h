#pragma once
// The game's side of the consent check: started in the first start-up step, waited on in the preload.
#include "core/AppVersion.h"
#include "engine/loop/Routine.h"

namespace game {

class PrivacyPolicyMgr {
public:
    static AppVersion MinVersion() { return *AppVersion::Parse("1.0.0"); }
    static std::string GetCountry();
    static void QueryGeography();
    // Ends at once for installs older than 1.0.0; otherwise when the player has agreed or needs not.
    static engine::Routine CheckCustomPolicy();
    static void ShowPrivacyPolicyUI();
    static void Agree();
    static void OpenService();
    static void OpenPrivacy();
};

}  // namespace game
