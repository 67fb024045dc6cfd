#include "meta/GuideHandler.h"

#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "journey/JourneyHandler.h"
#include "meta/RateHandler.h"
#include "meta/UserSurveyHandler.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/MainPlayHandler.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
MainPlayDataMgr* MainData() {
    return DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
}
}  // namespace

void GuideHandler::TryShowMainPlayGuide() {
    MainPlayDataMgr* data = MainData();
    if (!data) return;  // a play screen shown without a level (tools, tests)
    // Each step decides by itself, whatever the others did; queued pages show one after another.
    RateHandler::TryShowRateUs();
    UserSurveyHandler::CheckAndShowSurvey();
    // Like every guide flag, the help guide's is set when it is asked for.
    if (ButterflyHandler::TryShowButterflyGuide()) ButterflyHandler::UpdateShowHelpGuide();
    MainPlayHandler::TryShowBoxAnimGuide();
    switch (data->StageData.LevelIndex()) {
        case MainPlayDefine::NewbieLevelIndex:
            MainPlayHandler::TryShowNewbie();
            break;
        case ShuffleGuideLevel:
            MainPlayHandler::TryShowShuffleGuide();
            break;
        case HintGuideLevel:
            MainPlayHandler::TryShowHintGuide();
            break;
        case FireworkGuideLevel:
            MainPlayHandler::TryShowFireworkGuide();
            break;
        default:
            break;
    }
}

void GuideHandler::TryShowJourneyPlayGuide() {
    JourneyHandler::TryShowBoxAnimGuide();
}

bool GuideHandler::TryShowExtraGuide() {
    CommonDataMgr* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    if (!common || common->HasShowExtraGuide()) return false;
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::ExtraGuide);
    common->UpdateHasShowExtraGuide(true);
    return true;
}

void GuideHandler::TryShowNextNewbieGuide(float delay) {
    MainPlayDataMgr* data = MainData();
    if (!data || data->StageData.LevelIndex() != MainPlayDefine::NewbieLevelIndex) return;
    if (data->IsNewbieLast() && data->HasShowNewbieLast()) return;
    if (!UIMgr::Inst) return;
    // No drag may start while the found word flies to its line and the guide comes back.
    UIMgr::Inst->SetInputActive(false);
    UIMgr::Inst->DelaySetInputActive(true, delay);
    UIMgr::Inst->DelayOpenPage(UIType::NewbieGuide, delay);
}

}  // namespace game
