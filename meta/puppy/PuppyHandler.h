#pragma once
// The puppy's half-daily reward: one falls due in each half-day of the local clock (from 00:00 and from
// 12:00), the home page has the puppy announce it and a tap on the home puppy claims it.
#include <optional>

#include "core/GameContext.h"
#include "engine/base/DateTime.h"

namespace game {

class ConfPuppyDailyReward;
class PuppyDataMgr;

class PuppyHandler {
public:
    // Today 00:00 before noon, else today 12:00.
    static engine::DateTime HalfDayStart(engine::DateTime now);
    // Today 12:00 before noon, else tomorrow 00:00.
    static engine::DateTime NextHalfDayStart(engine::DateTime now);
    // A reward is due when the last one fell due before this half-day began.
    static bool IsRewardDue(engine::DateTime lastReward, engine::DateTime now);

    static bool HasPuppyDailyReward();
    // A due reward becomes pending: the half-day is spent now, whether or not it is claimed.
    static bool CheckDailyReward();
    // Drops a pending reward; false when none was pending.
    static bool TryClearPuppyDailyReward();
    static engine::DateTime GetNextRewardDate();
    // A row drawn by its Ratio; none (logged) when the table is empty, misnumbered or the draw falls outside it.
    static const ConfPuppyDailyReward* GetRandomReward();

private:
    static PuppyDataMgr* Data();
};

// The reminders' answer to when the puppy next has a reward.
class PuppyRewardSchedule final : public PuppyRewardDate {
public:
    std::optional<engine::DateTime> NextRewardDate() override;
};

}  // namespace game
