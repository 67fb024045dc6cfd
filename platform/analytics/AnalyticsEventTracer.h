#pragma once
// Debug only: one readable line per event, "[Analyze:<name>][key:value]...=> [<destinations>]", built while
// the transaction is open and logged when it is sent. The game never switches it on.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace game::Platform::Analyze {

struct EventContainer {
    std::string EventName;
    int ParamCount = 0;
    std::string Text;
};

class AnalyticsEventTracer {
public:
    static void SetExceptionWhenError(bool value) { _exceptionWhenError = value; }
    static void BeginTransaction(const std::string& name, int64_t transactionId);
    static void AddPair(int64_t transactionId, const std::string& key, const std::string& valueText);
    // Logs the event's line and forgets the transaction.
    static void Send(int64_t transactionId, int platform);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void SetEventProperty(const std::string& key, const std::string& value);
    // The destination flags by name, as "AppsFlyer, Facebook"; 0 is "Default", 15 "All".
    static std::string PlatformNames(int platform);
    static size_t OpenCount() { return events.size(); }
    static void ResetForTests();

private:
    static inline std::map<int64_t, std::unique_ptr<EventContainer>> events;
    static inline std::unique_ptr<EventContainer> _cacheContainer;
    static inline bool _exceptionWhenError = false;
};

}  // namespace game::Platform::Analyze
