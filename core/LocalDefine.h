#pragma once
// Locale keys that code, not pages, looks up.
#include <array>
#include <string_view>

namespace game {

class LocalDefine {
public:
    // Short month names, index 0 = January.
    static constexpr std::array<std::string_view, 12> LocaleMonthShort = {
        "Date_Month_2001", "Date_Month_2002", "Date_Month_2003", "Date_Month_2004",
        "Date_Month_2005", "Date_Month_2006", "Date_Month_2007", "Date_Month_2008",
        "Date_Month_2009", "Date_Month_2010", "Date_Month_2011", "Date_Month_2012"};
    // The order of a short date in the language: {0} the month's name, {1} the separator, {2} the day
    // ("Apr 10" in English, "10 апр" in Russian).
    static constexpr std::string_view LocaleMonthDayOrder = "Date_Month_Day_Order";
};

}  // namespace game
