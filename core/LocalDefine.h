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
};

}  // namespace game
