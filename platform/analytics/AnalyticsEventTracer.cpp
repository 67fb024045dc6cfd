/*
 * Builds a text line for each open transaction, found by its id. BeginTransaction starts the line,
 * AddPair extends it, and Send finishes, logs and removes it. Pairs or sends for an id that isn't
 * open are ignored without a log line.
 */
#include "platform/analytics/AnalyticsEventTracer.h"

#include "core/D.h"
#include "platform/analytics/AnalyticsLog.h"

namespace game::Platform::Analyze {

void AnalyticsEventTracer::BeginTransaction(const std::string& name, int64_t transactionId) {
    // A repeated id is refused and the transaction already open keeps its text.
    if (events.count(transactionId)) {
        AnalyticsLog::Error("Error in begin transaction exist [TransactionId] = " + std::to_string(transactionId));
        return;
    }
    std::unique_ptr<EventContainer> container =
        _cacheContainer ? std::move(_cacheContainer) : std::make_unique<EventContainer>();
    // Each field is overwritten, because a reused container still holds the previous event.
    container->EventName = name;
    container->ParamCount = 0;
    container->Text = D::SafeFormat("[Analyze:{0}]", name);
    events[transactionId] = std::move(container);
}

void AnalyticsEventTracer::AddPair(int64_t transactionId, const std::string& key, const std::string& valueText) {
    auto it = events.find(transactionId);
    if (it == events.end()) return;
    it->second->Text += D::SafeFormat("[{0}:{1}]", key, valueText);
    ++it->second->ParamCount;
}

void AnalyticsEventTracer::Send(int64_t transactionId, int platform) {
    auto it = events.find(transactionId);
    if (it == events.end()) return;
    it->second->Text += D::SafeFormat("=> [{0}]", PlatformNames(platform));
    AnalyticsLog::Info(it->second->Text);
    // One spare is kept at most. The move has to come before the erase, which destroys whatever
    // the map entry still owns.
    if (!_cacheContainer) _cacheContainer = std::move(it->second);  // its buffer serves the next event
    events.erase(it);
}

void AnalyticsEventTracer::SetUserProperty(const std::string& key, const std::string& value) {
    AnalyticsLog::Info("set user property:[" + key + "][" + value + "]");
}

void AnalyticsEventTracer::SetEventProperty(const std::string& key, const std::string& value) {
    AnalyticsLog::Info("set event property:[" + key + "][" + value + "]");
}

std::string AnalyticsEventTracer::PlatformNames(int platform) {
    if (platform == 0) return "Default";
    if (platform == 15) return "All";
    static const std::pair<int, const char*> kFlags[] = {
        {1, "AppsFlyer"}, {2, "Facebook"}, {4, "Firebase"}, {8, "Quintaris"}};
    std::string names;
    // Collects bits with no name. For 5 the names are "AppsFlyer, Firebase" and nothing is left;
    // for 17 bit 16 is left, so the result is "17" and the name found is dropped.
    int rest = platform;
    for (auto [bit, name] : kFlags) {
        if (!(platform & bit)) continue;
        if (!names.empty()) names += ", ";
        names += name;
        rest &= ~bit;
    }
    if (rest) names = std::to_string(platform);  // bits outside the enumeration: the plain number
    return names;
}

void AnalyticsEventTracer::ResetForTests() {
    events.clear();
    _cacheContainer.reset();
    _exceptionWhenError = false;
}

}  // namespace game::Platform::Analyze
