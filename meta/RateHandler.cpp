/*
 * Checks the current main level against a short table of prompt levels, their optional conditions
 * and the saved list of levels already prompted, then queues the prompt page. Nothing here adds to
 * that saved list, so until the level appears in it, the test for a queued or open page is what
 * stops a second prompt.
 */
#include "meta/RateHandler.h"

#include <algorithm>

#include "core/data/DataMgr.h"
#include "core/data/RateDataMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/framework/BaseUIPolicy.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

const std::vector<RateDefine::RateData>& RateDefine::RateDataList() {
    // The condition runs at each check, not when the table is built, so 28 sees the current save:
    // with 8 in the shown list, 28 stays silent.
    static const std::vector<RateData> list = {
        {8, nullptr},
        {28, [] { return !RateHandler::IsRateShowed(8); }},
    };
    return list;
}

bool RateHandler::IsRateLevel(int level) {
    const auto& list = RateDefine::RateDataList();
    return std::any_of(list.begin(), list.end(), [level](const RateDefine::RateData& d) { return d.Level == level; });
}

bool RateHandler::IsRateShowed(int level) {
    if (!DataMgr::Inst || !DataMgr::Inst->RateDataMgr) return false;
    const auto& showed = DataMgr::Inst->RateDataMgr->ShowedLevel();
    return std::find(showed.begin(), showed.end(), level) != showed.end();
}

bool RateHandler::TryShowRateUs() {
    if (!DataMgr::Inst || !DataMgr::Inst->MainPlayDataMgr) return false;
    const int level = DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex();
    if (!IsRateLevel(level) || IsRateShowed(level)) return false;
    const RateDefine::RateData* data = nullptr;
    // IsRateLevel has already found the level in this same table, so data can't be null below.
    for (const RateDefine::RateData& d : RateDefine::RateDataList())
        if (d.Level == level) data = &d;
    if (data->ShowCondition && !data->ShowCondition()) return false;
    // A second check before the queued prompt has opened must not queue it twice.
    if (UIMgr::Inst) {
        const UIInfo* info = UIMgr::Inst->FindInfo(UIType::RateUs);
        if (info && (UIMgr::Inst->InfoQueueContains(*info) || UIMgr::Inst->IsOpen(UIType::RateUs))) return true;
        UIMgr::Inst->OpenPage(UIType::RateUs, BaseUIPolicy::Queue, nullptr);
    }
    return true;
}

}  // namespace game
