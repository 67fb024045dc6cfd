/*
 * Splits each day at noon and grants one puppy reward per half. HasPuppyDailyReward compares the
 * saved time with the start of the current half-day; CheckDailyReward then stamps the time and
 * raises a pending flag, which TryClearPuppyDailyReward lowers again. The prize itself is drawn
 * separately by GetRandomReward, which neither reads nor changes that flag.
 */
#include "meta/puppy/PuppyHandler.h"

#include <vector>

#include "core/D.h"
#include "core/RandomUtil.h"
#include "core/config/ConfPuppyDailyReward.h"
#include "core/data/DataMgr.h"
#include "engine/loop/Clock.h"
#include "platform/push/PushMgr.h"

namespace game {

namespace {
constexpr engine::TimeSpan HalfDay{12 * engine::TimeSpan::kTicksPerHour};
}  // namespace

engine::DateTime PuppyHandler::HalfDayStart(engine::DateTime now) {
    return now.Hour() < 12 ? now.Date() : now.Date() + HalfDay;
}

// At 15:20 the half-day began at 12:00, and twelve hours more gives 00:00 of the next day, so no
// separate date step is needed.
engine::DateTime PuppyHandler::NextHalfDayStart(engine::DateTime now) {
    return HalfDayStart(now) + HalfDay;
}

bool PuppyHandler::IsRewardDue(engine::DateTime lastReward, engine::DateTime now) {
    // The comparison is strict: a stamp of 11:59 is due at 12:00, but a stamp of exactly 12:00 is
    // not due again until midnight.
    return lastReward < HalfDayStart(now);
}

PuppyDataMgr* PuppyHandler::Data() {
    return DataMgr::Inst ? DataMgr::Inst->PuppyDataMgr.get() : nullptr;
}

// Tells whether a reward is due by time; the data manager's method of the same name tells whether
// one is pending.
bool PuppyHandler::HasPuppyDailyReward() {
    PuppyDataMgr* data = Data();
    return data && IsRewardDue(data->TimeOfLastEnterHomePage(), engine::Clock::Now());
}

bool PuppyHandler::CheckDailyReward() {
    if (!HasPuppyDailyReward()) return false;
    // Not null here, since HasPuppyDailyReward gives false without a data manager.
    PuppyDataMgr* data = Data();
    data->SetTimeOfLastEnterHome(engine::Clock::Now());
    data->SetHasPuppyDailyReward(true);
    if (PushMgr::Inst) PushMgr::Inst->ScheduleAllNotify(false);
    return true;
}

bool PuppyHandler::TryClearPuppyDailyReward() {
    PuppyDataMgr* data = Data();
    if (!data || !data->HasPuppyDailyReward()) return false;
    data->SetHasPuppyDailyReward(false);
    return true;
}

engine::DateTime PuppyHandler::GetNextRewardDate() {
    return NextHalfDayStart(engine::Clock::Now());
}

const ConfPuppyDailyReward* PuppyHandler::GetRandomReward() {
    const int count = ConfPuppyDailyReward::Data ? static_cast<int>(ConfPuppyDailyReward::Data->Count()) : 0;
    // The rows are read by id 0 .. count-1; a gap makes the draw's index meaningless.
    std::vector<int> weights;
    weights.reserve(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id) {
        const ConfPuppyDailyReward* row = ConfPuppyDailyReward::Get(id);
        if (!row) {
            D::Error("[PuppyRewardHandler] can't get random reward, randomReward:{0}", id);
            return nullptr;
        }
        // Pushed in id order, so a position in weights is also the row id; the drawn index can
        // therefore be passed straight to Get.
        weights.push_back(row->Ratio);
    }
    // An empty table skips the draw; the -1 then fails the range check and ends in the logged
    // error.
    const int index = count > 0 ? RandomUtil::GetRandomWeightedIndex(weights) : -1;
    const ConfPuppyDailyReward* row = index >= 0 && index < count ? ConfPuppyDailyReward::Get(index) : nullptr;
    if (!row) D::Error("[PuppyRewardHandler] can't get random reward, randomReward:{0}", index);
    return row;
}

std::optional<engine::DateTime> PuppyRewardSchedule::NextRewardDate() {
    return PuppyHandler::GetNextRewardDate();
}

}  // namespace game
