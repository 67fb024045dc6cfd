#pragma once
// One form of a re-translatable label's text: its kind and arguments.
#include <string>

namespace game {

enum class LangType {
    None = 0,        // the text as given
    Zero = 1,        // T(key)
    Float1 = 2,      // T(key) with one number
    Float2 = 3,      // ... two numbers
    Float3 = 4,      // ... three numbers
    String1 = 5,     // T(key) with one string
    String2 = 6,     // ... two strings
    String3 = 7,     // ... three strings
    LangLang0 = 8,   // T(key 0) with T(key 1)
    LangLang1 = 9,   // T(key 0) with T(key 1) and one string
    LangLang2 = 10,  // T(key 0) with T(key 1) and two strings
    Template1 = 11,  // a template with T(key 0)
    Template2 = 12,  // a template with T(key 0) and T(key 1)
};

struct LangInfo {
    ::game::LangType LangType = ::game::LangType::None;
    std::string LangCode0, LangCode1;
    float Num0 = 0, Num1 = 0, Num2 = 0;
    std::string Str0, Str1, Str2;
    std::string Template;
};

}  // namespace game
