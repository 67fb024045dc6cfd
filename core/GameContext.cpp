#include "core/GameContext.h"

#include "engine/base/Log.h"

namespace game {

void NullService::Asked() {
    if (_told) return;
    _told = true;
    // A warning: the game goes on without the feature, and a run shows what is still missing.
    engine::Log::Warning(std::string("[GameContext] ") + _name + " is not built yet");
}

bool NullButterflyActivity::IsButterflyUnlock() {
    Asked();
    return false;
}
bool NullButterflyActivity::CanShowBoxChrysalis(int /*levelChrysalisCount*/) {
    Asked();
    return false;
}
void NullChrysalisSettling::SettleChrysalis(int /*levelChrysalisCount*/) {
    Asked();
}
void NullDictionaryLevel::SetDictionaryLevel(const std::string& /*levelName*/) {
    Asked();
}
void NullDictionaryLevel::OpenDictionary(const std::string& /*word*/, bool /*isFinish*/) {
    Asked();
}
std::optional<engine::DateTime> NullPuppyRewardDate::NextRewardDate() {
    Asked();
    return std::nullopt;
}
void NullPushSwitch::SwitchPush(bool /*on*/) {
    Asked();
}
void NullPushSwitch::CheckAndUpdatePush() {
    Asked();
}
void NullGameSave::SaveGame() {
    Asked();
}

}  // namespace game
