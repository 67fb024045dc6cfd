// Senders that read the whole game's state (the user record, the game screen), apart from the plain ones.
#include <cmath>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/NetworkMgr.h"
#include "engine/loop/Clock.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"

namespace game {

// Builds one event from whichever managers exist. A missing manager skips its fields rather than
// the whole event, so the record still goes out, for instance before the play data is loaded.
void AnalyzeMgr::SendUserRecord() {
    using R = Platform::Analyze::UserRecord;
    R r;
    // The state enums are built from text, so each switch becomes "1" or "0" before it is wrapped.
    auto flag = [](bool on) { return on ? std::string("1") : std::string("0"); };
    GameMgr* gm = GameMgr::Inst;
    // Null when either the game manager or its data is missing, so the checks on data below cover
    // both cases.
    DataMgr* data = gm ? gm->DataMgr.get() : nullptr;
    if (data && data->SettingsDataMgr) {
        r.MusicState = R::MusicStateEnum(flag(data->SettingsDataMgr->IsMusic()));
        r.SoundState = R::SoundStateEnum(flag(data->SettingsDataMgr->IsSound()));
        r.VibrationState = R::VibrationStateEnum(flag(data->SettingsDataMgr->IsVibrate()));
        r.NotificationState = R::NotificationStateEnum(flag(data->SettingsDataMgr->IsPushOn()));
        r.CurLanguage = data->SettingsDataMgr->CurLanguageCode();
    }
    r.NetState = R::NetStateEnum(flag(NetworkMgr::IsNetworkAvailable()));
    r.NetTimeState = R::NetTimeStateEnum(flag(gm && gm->NetTimeMgr && gm->NetTimeMgr->NetTimeIsCorrect()));
    int memory = AndroidNativeBridge::GetMemoryMB();
    // Rounds up to whole thousands of MB: 5600 gives 5.6, then 6, hence "device_6". The divisor
    // must stay a floating-point number, as integer division would cut 5600 to 5 before ceil could
    // act. DeviceDefine::LevelForMemory rounds the same way.
    r.DevMem = D::SafeFormat("device_{0}", static_cast<int>(std::ceil(memory / 1000.0)));
    if (data && data->MainPlayDataMgr) r.CurLevel = std::to_string(data->MainPlayDataMgr->StageData.LevelIndex());
    if (data && data->PropsDataMgr) {
        r.CurCurrency = std::to_string(data->PropsDataMgr->CoinNum());
        // The held stock, zero counts included: "200coins,0hints,0fireworks".
        r.CurProp = PropsHandler::PropsToString({PropsType::Coin, PropsType::Hint, PropsType::Firework});
    }
    engine::DateTime now = engine::Clock::Now();
    // Each part is padded to two digits, so 9, 5 and 3 give "09:05:03".
    r.StartTime = fmt::format("{:02}:{:02}:{:02}", now.Hour(), now.Minute(), now.Second());
    r.AttState = R::AttStateEnum::AttState0;
    SendEvent(&r, Platform::Analyze::AnalyticsPlatform::Default);
}

// The level fields come from the main game or from the journey, never both. The screen name is
// tested first, so ScrNameMgScr takes the main game's level even when the source is
// SourceJourneyScr. Other combinations send the event without setting either field.
void AnalyzeMgr::SendGameScrShow(const GameScrShow::ScrNameEnum& scrName, const GameScrShow::SourceEnum& source) {
    GameScrShow r;
    r.ScrName = scrName;
    r.Source = source;
    DataMgr* data = DataMgr::Inst;
    MainPlayDataMgr* play = data ? data->MainPlayDataMgr.get() : nullptr;
    JourneyDataMgr* journey = data ? data->JourneyDataMgr.get() : nullptr;
    if (scrName == GameScrShow::ScrNameEnum::ScrNameMgScr) {
        if (play) {
            r.CurLevel = std::to_string(play->StageData.LevelIndex());
            // The level number is already set by now, so a missing config costs the event its
            // LevelId and nothing else.
            if (play->ConfigData())
                if (auto config = play->ConfigData()->GetLevelConfig(play->StageData)) r.LevelId = config->id;
        }
    } else if (source == GameScrShow::SourceEnum::SourceJourneyScr && journey) {
        r.CurLevel = journey->GetLevelString();
        if (const auto& config = journey->RestoreData().Config) r.LevelId = config->id;
    }
    SendEvent(&r, Platform::Analyze::AnalyticsPlatform::Default);
}

}  // namespace game
