#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestEnv.h"
#include "core/FileUtils.h"
#include "core/store/StoreFile.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Random.h"

namespace game {
namespace {

constexpr const char* kKey = "Grace-upon-grace:John1v16;Light#07";

class StoreFileTest : public testing::StoreTestEnv {};

TEST_F(StoreFileTest, SlotsAlternateAndTheFlagNamesTheLastWritten) {
    StoreFile file("StoreData", kKey);
    EXPECT_EQ(file.StorePathA(), SlotA());
    EXPECT_EQ(file.StorePathB(), SlotB());
    EXPECT_EQ(file.FlagKey(), "StoreStoreData");
    EXPECT_TRUE(file.IsStoreA());
    EXPECT_FALSE(file.Load().has_value());

    ASSERT_TRUE(file.Save(std::string("{\"n\":1}")));
    EXPECT_TRUE(engine::Files::Exists(SlotA()));
    EXPECT_FALSE(engine::Files::Exists(SlotB()));
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("StoreStoreData", -1), 1);
    // A save is the slot alone: the flag reaches disk with the next preference flush.
    EXPECT_FALSE(engine::PrefStore::Shared().IsDirty());
    EXPECT_EQ(FlagOnDisk(), -1);
    EXPECT_EQ(file.Load(), "{\"n\":1}");

    ASSERT_TRUE(file.Save(std::string("{\"n\":2}")));
    EXPECT_TRUE(engine::Files::Exists(SlotA()));
    EXPECT_TRUE(engine::Files::Exists(SlotB()));
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("StoreStoreData", -1), 0);
    EXPECT_EQ(file.Load(), "{\"n\":2}");

    ASSERT_TRUE(file.Save(std::string("{\"n\":3}")));
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("StoreStoreData", -1), 1);
    EXPECT_EQ(file.Load(), "{\"n\":3}");
    EXPECT_EQ(file.LoadPrevious(), "{\"n\":2}");

    // A new process reads the flag and finds the third save.
    engine::PrefStore::Shared().Flush();
    Restart();
    StoreFile reopened("StoreData", kKey);
    EXPECT_FALSE(reopened.IsStoreA());
    EXPECT_EQ(reopened.Load(), "{\"n\":3}");
}

TEST_F(StoreFileTest, ScramblingIsItsOwnInverseForAnyText) {
    StoreFile file("StoreData", kKey);
    const std::string texts[] = {
        "",
        "{\"LevelIndex\":12,\"Word\":\"GRACE\"}",
        "caf\xC3\xA9 na\xC3\xAFve \xE2\x80\x94 \xE6\x84\x9B",  // accents, a dash, CJK
        "\xF0\x9F\x90\xB6 puppy \xF0\x9F\xA6\x8B",             // outside the basic plane
        std::string("ctl\x01\x1F\x7F", 6) + std::string(1, '\0') + "end",
        std::string(200, 'x'),  // longer than the key
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        std::string scrambled = file.Encrypt(text);
        EXPECT_EQ(file.Decrypt(scrambled), text);
        if (text.size() > 4) {
            EXPECT_NE(scrambled, text);
        }
        // The code unit count is kept, so the file stays UTF-8 of the same length in units.
        EXPECT_EQ(engine::utf16::Length(scrambled), engine::utf16::Length(text));
    }
}

TEST_F(StoreFileTest, ScramblingXorsEachCodeUnitWithTheKeyUnitAtItsPosition) {
    StoreFile file("StoreData", "ab");
    // 'A' ^ 'a' = 0x20, 'B' ^ 'b' = 0x20, then the key repeats; U+00E9 ^ 'a' = U+0088.
    EXPECT_EQ(file.Encrypt("ABA"), "   ");
    EXPECT_EQ(file.Encrypt("\xC3\xA9"), "\xC2\x88");
    StoreFile noKey("StoreData", "");
    EXPECT_EQ(noKey.Encrypt("plain"), "plain");
}

TEST_F(StoreFileTest, ScramblingInPlaceMatchesTheUtf16Pass) {
    // The reference: the text as UTF-16 units, each XORed with its key unit, back to UTF-8.
    auto reference = [](const std::string& text, const std::string& key) {
        std::u16string units;
        for (char16_t u : engine::utf16::FromUtf8(key)) units.push_back(static_cast<char16_t>(u & 0x7F));
        return engine::utf16::ToUtf8(FileUtils::Decrypt(engine::utf16::FromUtf8(text), units));
    };
    engine::Random random(7);
    auto randomText = [&] {
        std::u16string units;
        int n = random.Range(0, 80);
        for (int i = 0; i < n; ++i) {
            switch (random.Range(0, 4)) {
                case 0:
                    units.push_back(static_cast<char16_t>(random.Range(0, 0x80)));
                    break;
                case 1:
                    units.push_back(static_cast<char16_t>(random.Range(0x80, 0x800)));
                    break;
                case 2:
                    units.push_back(static_cast<char16_t>(random.Range(0xE000, 0x10000)));
                    break;
                default: {
                    char32_t cp = static_cast<char32_t>(random.Range(0x10000, 0x110000));
                    units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
                    units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
                }
            }
        }
        return engine::utf16::ToUtf8(units);
    };
    // A key with a non-ASCII character keeps only its low seven bits, as the UTF-16 pass does.
    for (const std::string& key : {std::string(kKey), std::string("ab"), std::string("k\xC3\xA9y")}) {
        StoreFile file("StoreData", key);
        for (int round = 0; round < 300; ++round) {
            std::string text = randomText();
            std::string inPlace = text;
            file.Scramble(inPlace);
            ASSERT_EQ(inPlace, reference(text, key)) << round;
            file.Scramble(inPlace);
            ASSERT_EQ(inPlace, text);
        }
        // ASCII, as saves mostly are, at every length around whole keys, alone and around a wider
        // character placed anywhere (the key must run on across it).
        const size_t keyUnits = engine::utf16::FromUtf8(key).size();
        for (size_t length = 0; length <= 3 * keyUnits + 9; ++length) {
            std::string ascii;
            for (size_t i = 0; i < length; ++i) ascii.push_back(static_cast<char>(0x20 + (i * 37) % 0x5F));
            std::string inPlace = ascii;
            file.Scramble(inPlace);
            ASSERT_EQ(inPlace, reference(ascii, key)) << length;
            for (const char* wide : {"\xC3\xA9", "\xE6\x84\x9B", "\xF0\x9F\x90\xB6"}) {
                std::string mixed = ascii;
                mixed.insert(length / 2, wide);
                std::string scrambled = mixed;
                file.Scramble(scrambled);
                ASSERT_EQ(scrambled, reference(mixed, key)) << length;
                file.Scramble(scrambled);
                ASSERT_EQ(scrambled, mixed);
            }
        }
        // Bytes that are not UTF-8 (a damaged file) take the UTF-16 road, invalid sequences replaced.
        const std::string damaged = std::string("{\"a\":\"\xFF\xC3\"}") + std::string(1, '\0') + "\xED\xA0\x80";
        std::string inPlace = damaged;
        file.Scramble(inPlace);
        EXPECT_EQ(inPlace, reference(damaged, key));
    }
}

TEST_F(StoreFileTest, SavingNothingLogsAndWritesNothing) {
    D::IsDebug = false;  // this message is logged whatever the debug switch says
    StoreFile file("StoreData", kKey);
    EXPECT_FALSE(file.Save(std::nullopt));
    EXPECT_TRUE(logs.Contains("[StoreFile] Write data error, array is empty"));
    EXPECT_FALSE(engine::Files::Exists(SlotA()));
    EXPECT_TRUE(file.IsStoreA());
}

TEST_F(StoreFileTest, AFailedWriteKeepsTheOldSlotAndFlagAndIsRetried) {
    StoreFile file("StoreData", kKey);
    ASSERT_TRUE(file.Save(std::string("first")));   // slot A
    ASSERT_TRUE(file.Save(std::string("second")));  // slot B
    // Slot A cannot be replaced while a folder stands in its place.
    ASSERT_TRUE(engine::Files::Delete(SlotA()));
    std::filesystem::create_directories(SlotA() + "/blocker");

    EXPECT_FALSE(file.Save(std::string("third")));
    EXPECT_TRUE(logs.Contains("[StoreFile] Write data error"));
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("StoreStoreData", -1), 0);
    EXPECT_TRUE(file.IsStoreA());
    EXPECT_EQ(file.Load(), "second");
    EXPECT_FALSE(engine::Files::Exists(SlotA() + ".tmp"));

    std::filesystem::remove_all(SlotA());
    EXPECT_TRUE(file.Save(std::string("third")));
    EXPECT_EQ(file.Load(), "third");
    EXPECT_EQ(file.LoadPrevious(), "second");
}

TEST_F(StoreFileTest, OversizedSlotIsNotRead) {
    StoreFile file("StoreData", kKey);
    ASSERT_TRUE(file.Save(std::string("small")));
    ASSERT_TRUE(engine::Files::WriteAll(SlotA(), std::string(StoreFile::MaxFileBytes + 1, ' ')));
    EXPECT_FALSE(file.Load().has_value());
}

}  // namespace
}  // namespace game
