/*
 * Pins the XOR scrambling of bytes and texts: which key element meets which data element, what bad
 * arguments do, and that a second pass with the same key undoes the first. EncryptionUtils works
 * on byte arrays, in place or into a copy, and takes its own key from GameSettings;
 * FileUtils::Decrypt does the like for strings.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/EncryptionUtils.h"
#include "core/FileUtils.h"
#include "core/GameSettings.h"
#include "engine/base/Log.h"

using game::EncryptionUtils;
using game::FileUtils;
using Bytes = std::vector<uint8_t>;

namespace {

// Counts up from 1, so neighbouring bytes differ and a key applied one place off would show.
Bytes Sequence(size_t n) {
    Bytes b(n);
    std::iota(b.begin(), b.end(), uint8_t{1});
    return b;
}

TEST(EncryptionUtils, KeyWrapsAtItsLengthAndTwiceRestores) {
    // One byte shorter than the input, so index 15 is the first to wrap: 15 % 15 = 0 brings 'A'
    // round again.
    const Bytes key = EncryptionUtils::ToBytes("ABCDEFGHIJKLMNO");  // 15 bytes
    const Bytes input = Sequence(16);
    Bytes data = input;
    EncryptionUtils::GetSelfXorBytes(&data, &key);
    EXPECT_EQ(data[0], input[0] ^ 'A');
    EXPECT_EQ(data[14], input[14] ^ 'O');
    EXPECT_EQ(data[15], input[15] ^ 'A');
    EncryptionUtils::GetSelfXorBytes(&data, &key);
    EXPECT_EQ(data, input);

    auto copy = EncryptionUtils::GetXorBytes(&input, &key);
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)[15], input[15] ^ 'A');
    EXPECT_FALSE(EncryptionUtils::GetXorBytes(nullptr, &key));
}

TEST(EncryptionUtils, RangeUsesPositionInTheWholeArray) {
    const Bytes key = EncryptionUtils::ToBytes("xyz");
    const Bytes input = Sequence(10);
    Bytes whole = input, range = input;
    EncryptionUtils::GetSelfXorBytes(&whole, &key);
    // The key index follows the position in the array, not in the range: position 4 takes 4 % 3 =
    // 1, which is 'y', though it is the range's first byte.
    EncryptionUtils::GetSelfXorBytes(&range, 4, 3, &key);
    for (size_t p = 0; p < input.size(); ++p) EXPECT_EQ(range[p], p >= 4 && p < 7 ? whole[p] : input[p]) << p;
}

TEST(EncryptionUtils, BadArgumentsLogAndLeaveBytesUnchanged) {
    const Bytes key = EncryptionUtils::ToBytes("k");
    const Bytes empty;
    const Bytes input = Sequence(8);
    struct Case {
        int start, length;
        const Bytes* code;
        const char* message;
    };
    // Start 5 with length 4 ends one past the 8 bytes. In the last case start plus length does not
    // fit an int, so the bounds check cannot rest on that sum.
    const Case cases[] = {
        {0, 8, nullptr, "Code is invalid."},
        {0, 8, &empty, "Code length is invalid."},
        {-1, 2, &key, "Start index or length is invalid."},
        {0, -1, &key, "Start index or length is invalid."},
        {5, 4, &key, "Start index or length is invalid."},
        {0x7fffffff, 0x7fffffff, &key, "Start index or length is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Opened for each case, so the errors compared are that case's alone.
        engine::LogCapture log;
        Bytes data = input;
        EncryptionUtils::GetSelfXorBytes(&data, c.start, c.length, c.code);
        EXPECT_EQ(data, input);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message});
    }
    EncryptionUtils::GetSelfXorBytes(nullptr, &key);  // null bytes: nothing, no log
}

TEST(EncryptionUtils, CodeKeyComesFromTheBuildSettings) {
    game::GameSettings::Override("CodeKeyStr", "0123456789abcde");
    EXPECT_EQ(EncryptionUtils::GetCodeKey(), EncryptionUtils::ToBytes("0123456789abcde"));
    // Drops the override, so that the key measured below comes from the loaded file.
    game::GameSettings::Reset();
    ASSERT_TRUE(game::GameSettings::Load(std::string(WS_DATA_DIR) + "/settings.json"));
    EXPECT_EQ(EncryptionUtils::GetCodeKey().size(), 15u);
}

TEST(FileUtils, DecryptIsItsOwnInverseOverCodeUnits) {
    const std::string key = "Ps23:1-Lamp&Way";
    // In UTF-16 the emoji is a surrogate pair. An ASCII key alters only the low seven bits of a
    // unit, so both halves stay surrogates and the text can still be encoded.
    for (std::string text : {"grace", "ÀÉÎõü and more", "emoji 🙂 pair", ""}) {
        SCOPED_TRACE(text);
        std::string scrambled = FileUtils::Decrypt(text, key);
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
        EXPECT_EQ(FileUtils::Decrypt(scrambled, key), text);
    }
    EXPECT_EQ(FileUtils::Decrypt(std::u16string(u"A"), u"B"), std::u16string(1, char16_t(u'A' ^ u'B')));
    EXPECT_EQ(FileUtils::Decrypt("unchanged", ""), "unchanged");
}

}  // namespace
