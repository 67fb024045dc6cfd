#pragma once
// When an answer was found and how many hints and fireworks had been used by then, packed into a short
// text for analytics.
#include <deque>
#include <memory>
#include <string>

#include "engine/io/Json.h"

namespace game {

class AnswerFinishInfo {
public:
    int id = 0;
    int time = 0;
    int hint = 0;
    int firework = 0;

    static const AnswerFinishInfo Empty;

    // A record from the pool, or a new one.
    static std::unique_ptr<AnswerFinishInfo> Dequeue();
    // Puts a record back; null is ignored.
    static void Enqueue(std::unique_ptr<AnswerFinishInfo> record);
    static size_t PoolCount();

    // Appends id ("D3"), the time since `previous` (at most 999, "D3"), then one character each for the
    // hints and fireworks used since `previous`: "0" for none, 'a' for one, ... at most 'z'. A null previous
    // counts as Empty.
    void ToEventString(std::string& builder, const AnswerFinishInfo* previous) const;
    void ToLog(const AnswerFinishInfo* previous) const;
};

void to_json(engine::Json& json, const AnswerFinishInfo& info);
void from_json(const engine::Json& json, AnswerFinishInfo& info);

}  // namespace game
