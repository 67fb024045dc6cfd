#pragma once
// What an analytics event record is to the package: a name and the pairs it adds to a transaction.
#include <cstdint>
#include <string>
#include <utility>

namespace game::Platform::Analyze {

// A closed set of parameter values; built from any text too, for values made at run time.
struct AnalyticsEnum {
    std::string Value;
    AnalyticsEnum() = default;
    explicit AnalyticsEnum(std::string value) : Value(std::move(value)) {}
    explicit AnalyticsEnum(const char* value) : Value(value) {}
    bool operator==(const AnalyticsEnum& o) const { return Value == o.Value; }
};

class IAnalyticsBundle {
public:
    virtual ~IAnalyticsBundle() = default;
    virtual std::string Name() const = 0;
    // Adds the record's fields in order; the AND of the adds.
    virtual bool MakeTransaction(int64_t tid) const = 0;

protected:
    static bool AddString(int64_t tid, const std::string& key, const std::string& value);
    static bool AddInt(int64_t tid, const std::string& key, int value);
};

}  // namespace game::Platform::Analyze
