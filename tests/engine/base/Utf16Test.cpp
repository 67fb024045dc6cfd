#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Utf16.h"

using namespace engine;

// Length and Reverse count and reverse in place where they can; they must answer exactly what converting
// to UTF-16 and back answers, broken text and surrogate pairs included.
TEST(Utf16, InPlaceLengthAndReverseAgreeWithTheConversion) {
    const char* cases[] = {"",
                           "A",
                           "LAMB",
                           "SHEPHERDS",
                           "árbol",
                           "жизнь",
                           "日本語",
                           "A\xF0\x9F\x98\x80"
                           "B",                                 // one pair
                           "\xF0\x9F\x98\x80\xF0\x9F\x99\x8F",  // two pairs side by side
                           "\xff"
                           "ok",      // a stray byte
                           "ab\xC3",  // cut in the middle of a character
                           "\xED\xA0\x80"
                           "x",          // an encoded surrogate
                           "\xC0\xAF"};  // an overlong form
    for (const char* text : cases) {
        const std::u16string units = utf16::FromUtf8(text);
        std::u16string reversed = units;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(utf16::Length(text), units.size()) << text;
        EXPECT_EQ(utf16::Reverse(text), utf16::ToUtf8(reversed)) << text;
    }
}
