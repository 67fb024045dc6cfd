/*
 * Packs one found answer into a short analytics text, as differences from the previous record, and
 * recycles records through a shared first-in, first-out pool. Dequeue hands over ownership and
 * Enqueue takes it back. No field is reset on the way, so a reused record holds its old values
 * until the caller sets them.
 */
#include "play/model/AnswerFinishInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

std::deque<std::unique_ptr<AnswerFinishInfo>>& Pool() {
    static std::deque<std::unique_ptr<AnswerFinishInfo>> pool;
    return pool;
}

// At least three digits, the sign in front as a "D3" number format writes it.
void AppendD3(std::string& builder, long long value) {
    // The sign stays outside the padding: -5 gives "-005", where padding the signed number would
    // give "-05".
    if (value < 0) builder += '-';
    builder += fmt::format("{:03}", value < 0 ? -value : value);
}

void AppendCount(std::string& builder, long long d) {
    if (d == 0) {
        builder += '0';
        return;
    }
    // Counters only grow; a drop would give a control character, so it is kept printable.
    builder += char(std::clamp<long long>(96 + d, 33, 'z'));
}

}  // namespace

const AnswerFinishInfo AnswerFinishInfo::Empty{};

std::unique_ptr<AnswerFinishInfo> AnswerFinishInfo::Dequeue() {
    auto& pool = Pool();
    if (pool.empty()) return std::make_unique<AnswerFinishInfo>();
    auto record = std::move(pool.front());
    pool.pop_front();
    return record;
}

void AnswerFinishInfo::Enqueue(std::unique_ptr<AnswerFinishInfo> record) {
    if (record) Pool().push_back(std::move(record));
}

size_t AnswerFinishInfo::PoolCount() {
    return Pool().size();
}

// Id 7 at time 75 with 2 hints, after a record at time 60 with 1 hint and the same fireworks,
// appends "007015a0". An id above 999 takes more digits.
void AnswerFinishInfo::ToEventString(std::string& builder, const AnswerFinishInfo* previous) const {
    const AnswerFinishInfo& prev = previous ? *previous : Empty;
    AppendD3(builder, id);
    AppendD3(builder, std::min<long long>((long long)time - prev.time, 999));
    AppendCount(builder, (long long)hint - prev.hint);
    AppendCount(builder, (long long)firework - prev.firework);
}

void AnswerFinishInfo::ToLog(const AnswerFinishInfo* previous) const {
    std::string text;
    ToEventString(text, previous);
}

void to_json(engine::Json& json, const AnswerFinishInfo& info) {
    json = engine::Json{{"id", info.id}, {"time", info.time}, {"hint", info.hint}, {"firework", info.firework}};
}

void from_json(const engine::Json& json, AnswerFinishInfo& info) {
    // A missing member makes at() throw, so all four are required.
    json.at("id").get_to(info.id);
    json.at("time").get_to(info.time);
    json.at("hint").get_to(info.hint);
    json.at("firework").get_to(info.firework);
}

}  // namespace game
