/*
 * Checks how a StoreRoot turns into JSON text and back, and how strings are quoted on the way. A
 * section takes one of two paths: absent from the text, it is constructed and reset as in a new
 * game; present, it keeps its constructor values for members the text omits or sets to null. Text
 * that can't be read makes TryDecode fail with an error, while Decode answers with a fresh game.
 * The fixture tests run on the clock and folder of StoreTestEnv; the quoting tests work on bare
 * strings and need neither.
 */
#include <gtest/gtest.h>

#include "StoreTestEnv.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"

namespace game {
namespace {

class StoreSerializerTest : public testing::StoreTestEnv {
protected:
    // What a new game holds: every section constructed and reset.
    std::unique_ptr<StoreRoot> Fresh() { return StoreSerializer::Decode<StoreRoot>(std::nullopt); }
};

TEST_F(StoreSerializerTest, FreshGameHasTheResetDefaultsOfEverySection) {
    auto root = Fresh();
    EXPECT_EQ(root->Version, 0);
    EXPECT_EQ(root->Analyze->TotalLevelFinished, 0);
    EXPECT_FALSE(root->Analyze->AlreadySentAttStateOn);
    EXPECT_EQ(root->Butterfly->UnhatchedChrysalisCount, 0);
    EXPECT_EQ(root->Butterfly->LastWatchTime, engine::DateTime::MinValue());
    EXPECT_TRUE(root->Butterfly->ButterFlyStarRatings.empty());
    // Exact equality works because the fixture's clock stands in for the device's and nothing in
    // this test moves it.
    EXPECT_EQ(root->Common->InstallTime, clock.Now());
    EXPECT_EQ(root->Common->InstallVersion, "1.0.0");
    EXPECT_TRUE(root->Common->IsFirstSession);
    EXPECT_EQ(root->Common->LastDayTime, 0);
    EXPECT_EQ(root->Guide->FirstAttState, FirstAttState::None);
    EXPECT_EQ(root->Journey->WeekIndex, 1);
    EXPECT_EQ(root->Journey->LevelIndex, 1);
    EXPECT_EQ(root->Journey->ComboIndex, -1);
    EXPECT_EQ(root->Journey->DisplayedLevel, 1);
    EXPECT_EQ(root->Journey->RestoreData.LevelIndex, 0);
    EXPECT_EQ(root->Play->LevelIndex, 1);
    // Reset gives -1, whereas the bare constructor leaves 0. Later tests use this difference to
    // tell whether a section was reset.
    EXPECT_EQ(root->Play->ComboIndex, -1);
    EXPECT_EQ(root->Play->Version, 1);
    EXPECT_EQ(root->Play->LevelWord, "");
    EXPECT_EQ(root->Play->AnswerCount, -1);
    EXPECT_EQ(root->Play->RestoreData.LanguageCode, "");
    EXPECT_FALSE(root->Play->RestoreData.Config.has_value());
    EXPECT_EQ(root->Props->CoinNum, 200);
    EXPECT_EQ(root->Props->HintCount, 0);
    EXPECT_EQ(root->PuppyReward->TodayBarkedLevelCount, 0);
    EXPECT_FALSE(root->Rate->RefuseRate);
    EXPECT_TRUE(root->Settings->IsSoundOn);
    EXPECT_TRUE(root->Settings->IsPushOn);
    EXPECT_FALSE(root->Settings->CurLanguageCode.has_value());
    EXPECT_EQ(root->Settings->IsPushPermission, PushPermissionState::None);
    EXPECT_EQ(root->UserSurvey->SurveyVersion, 0);
}

TEST_F(StoreSerializerTest, EncodingFollowsTheMemberRules) {
    auto root = Fresh();
    root->Settings->CurLanguageCode.reset();
    root->Play->RestoreData.Time = 12.0f;
    root->Journey->RestoreData.Time = 0.1f;
    root->Butterfly->ButterFlyStarRatings[3] = 1;
    root->Butterfly->ButterFlyNewLabel[-2] = true;
    root->Butterfly->LastWatchTime = engine::DateTime::FromParts(2024, 5, 1, 10, 20, 30, 500);
    // Ticks are 100 ns, so one tick past midnight needs all seven decimals: .0000001. The 500 ms
    // above shorten to .5, and a whole second has no fraction at all.
    root->Guide->PushLastShowTime = engine::DateTime(engine::DateTime::FromParts(2024, 5, 1).Ticks() + 1);
    root->Common->InstallVersion.reset();
    std::string json = StoreSerializer::Encode(*root);

    EXPECT_EQ(json.find_first_of("\n\r\t"), std::string::npos);
    EXPECT_EQ(json.find(": "), std::string::npos);
    EXPECT_NE(json.find("\"Time\":12.0"), std::string::npos);
    // The comma after 0.1 matters: it shows the digits stop there, not at the longer value the
    // float has when widened to double.
    EXPECT_NE(json.find("\"Time\":0.1,"), std::string::npos);
    // JSON keys must be strings, so the integer keys of a map are written in quotes, negative ones
    // included.
    EXPECT_NE(json.find("\"ButterFlyStarRatings\":{\"3\":1}"), std::string::npos);
    EXPECT_NE(json.find("\"ButterFlyNewLabel\":{\"-2\":true}"), std::string::npos);
    EXPECT_NE(json.find("\"LastWatchTime\":\"2024-05-01T10:20:30.5\""), std::string::npos);
    EXPECT_NE(json.find("\"PushLastShowTime\":\"2024-05-01T00:00:00.0000001\""), std::string::npos);
    EXPECT_NE(json.find("\"AttLastShowTime\":\"0001-01-01T00:00:00\""), std::string::npos);
    // Enums are written as their number, here -1 for the None that a fresh game holds.
    EXPECT_NE(json.find("\"IsPushPermission\":-1"), std::string::npos);
    // Null members are left out; the absent level copy too.
    EXPECT_EQ(json.find("CurLanguageCode"), std::string::npos);
    EXPECT_EQ(json.find("InstallVersion"), std::string::npos);
    EXPECT_EQ(json.find("\"Config\""), std::string::npos);
    EXPECT_EQ(json.find("null"), std::string::npos);
}

TEST_F(StoreSerializerTest, AFullSaveComesBackMemberForMember) {
    auto root = Fresh();
    root->Version = 1;
    root->Play->LevelIndex = 501;
    root->Play->RestoreData.LanguageCode = "pt-BR";
    // The literal is split because a hex escape takes every hex digit that follows: joined up,
    // \x89 would swallow the D and E of DEN.
    root->Play->RestoreData.AnswerProgress = {{"GRACE", 2},
                                              {"\xC3\x89"
                                               "DEN",
                                               5}};
    root->Play->RestoreData.ExtraProgress = {"RACE", "say \"hi\"\n\\"};
    // 93.25 has an exact binary form, so the comparison after the round trip can be exact.
    root->Play->RestoreData.Time = 93.25f;
    SinglePlayConfig config;
    config.id = "L501";
    config.row = 2;
    config.col = 3;
    config.letters = "GRACEX";
    config.title = "Psalm 23";
    config.answers = {"GRACE"};
    config.extras = {"RACE", "ACE"};
    config.bonus = {"GRACE"};
    root->Play->RestoreData.UpdateConfig(config, 501, true);
    root->Journey->RestoreData.CrumbsBoxId = {0, 101, 203};
    root->Journey->RestoreData.ShowOrder = {"LAMP"};
    // The optional starts empty in a fresh game and must be filled before the lines below reach
    // through it.
    root->Journey->RestoreData.Config.emplace();
    root->Journey->RestoreData.Config->journeyType = JourneyType::Initials;
    root->Journey->RestoreData.Config->condition = InitialsCondition::StartsWith;
    root->Journey->RestoreData.Config->crumbs = {"L"};
    // Out of order and with a repeat: a reader that sorted the list or dropped duplicates would
    // change the second encoding.
    root->Butterfly->ButterFlyHatchList = {4, 1, 4};
    root->Butterfly->ButterFlyChooseIndex = {{0, 7}, {12, -1}};
    // The last seven digits are the fraction of a second, .0000123, so rounding to milliseconds or
    // microseconds would lose part of it.
    root->Common->KeyDataUpdateTime = engine::DateTime(638'500'000'000'000'123LL);
    root->Settings->CurLanguageCode = "es-ES";
    root->Settings->IsPushPermission = PushPermissionState::Open;
    root->Guide->FirstAttState = FirstAttState::IOSVersionUnder14;
    root->Props->CoinNum = 123456;
    root->Rate->ShowedLevel = {10, 50};
    root->UserSurvey->TimeOfLastShowRemoteSurvey = clock.Now();

    std::string json = StoreSerializer::Encode(*root);
    auto again = StoreSerializer::Decode<StoreRoot>(json);
    // Comparing the two texts covers each member that is written. A member Encode left out would
    // be missing from both, so the checks below also read values directly.
    EXPECT_EQ(StoreSerializer::Encode(*again), json);
    EXPECT_EQ(again->Play->RestoreData.AnswerProgress[1].Word,
              "\xC3\x89"
              "DEN");
    EXPECT_EQ(again->Play->RestoreData.ExtraProgress[1], "say \"hi\"\n\\");
    EXPECT_EQ(again->Play->RestoreData.Time, 93.25f);
    // An ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(again->Play->RestoreData.Config.has_value());
    EXPECT_EQ(again->Play->RestoreData.Config->bonus, std::vector<std::string>{"GRACE"});
    EXPECT_EQ(again->Journey->RestoreData.Config->journeyType, JourneyType::Initials);
    EXPECT_EQ(again->Butterfly->ButterFlyChooseIndex.at(12), -1);
    EXPECT_EQ(again->Common->KeyDataUpdateTime.Ticks(), 638'500'000'000'000'123LL);
    EXPECT_EQ(again->Settings->IsPushPermission, PushPermissionState::Open);
}

TEST_F(StoreSerializerTest, UnknownMembersAreIgnoredAndMissingSectionsCreated) {
    auto root = StoreSerializer::Decode<StoreRoot>(
        std::string(R"({"Version":1,"Future":{"x":[1,2]},"Props":{"CoinNum":55,"Gems":3}})"));
    EXPECT_EQ(root->Props->CoinNum, 55);
    ASSERT_NE(root->Journey, nullptr);
    EXPECT_EQ(root->Journey->WeekIndex, 1);
    EXPECT_EQ(root->Journey->LevelIndex, 1);
    // Journey is not in the text, so it gets the reset value -1. Were it present without this
    // member, it would hold 0.
    EXPECT_EQ(root->Journey->ComboIndex, -1);
    ASSERT_NE(root->Settings, nullptr);
    EXPECT_FALSE(root->Settings->CurLanguageCode.has_value());
}

TEST_F(StoreSerializerTest, MembersMissingOrNullKeepTheirConstructorValues) {
    auto root = StoreSerializer::Decode<StoreRoot>(std::string(
        R"({"Play":{"LevelIndex":7,"ComboIndex":null,"RestoreData":{"Time":null}},"Settings":{"CurLanguageCode":null},)"
        R"("Props":{"CoinNum":null},"Common":{"IsFirstSession":false},"Journey":{"RestoreData":null}})"));
    EXPECT_EQ(root->Play->LevelIndex, 7);
    // Play is present, so it is not reset: the null leaves the constructor's 0, and Version below
    // stays 0 where a new game has 1.
    EXPECT_EQ(root->Play->ComboIndex, 0);
    EXPECT_EQ(root->Play->Version, 0);
    EXPECT_FALSE(root->Play->LevelWord.has_value());
    EXPECT_EQ(root->Play->RestoreData.LanguageCode, "en-US");
    // The constructor's language survives the null. A reset Settings has no language at all, so
    // this also shows that no reset ran.
    EXPECT_EQ(root->Settings->CurLanguageCode, "en-US");
    EXPECT_EQ(root->Props->CoinNum, 200);
    EXPECT_EQ(root->Common->InstallTime, engine::DateTime::MinValue());
    EXPECT_FALSE(root->Common->InstallVersion.has_value());
    // A null RestoreData still counts as a Journey section being present, hence 0 and not -1.
    EXPECT_EQ(root->Journey->ComboIndex, 0);
}

TEST_F(StoreSerializerTest, UnreadableTextIsRefusedAndDecodesToAFreshGame) {
    std::string deep(40, '[');
    struct Case {
        const char* name;
        std::string text;
    };
    // The numeric cases sit just outside what the member can hold: 4294967296 is 2^32, which would
    // wrap to 0 in a 32-bit int, and 1e300 is far above the float limit of about 3.4e38. The
    // oversized text is blanks before a valid object, so only its length can get it refused.
    const Case cases[] = {
        {"garbage", "\x01\x02 not json"},
        {"truncated", R"({"Props":{"CoinNum":5)"},
        {"root is a list", "[1,2]"},
        {"too deep", R"({"Play":)" + deep},
        {"list too long", R"({"Rate":{"ShowedLevel":[)" +
                              [] {
                                  std::string items;
                                  // The loop includes MaxItems itself, so it writes MaxItems + 1
                                  // items, one over the limit. Only the first goes without a
                                  // comma.
                                  for (size_t i = 0; i <= StoreSerializer::MaxItems; ++i) items += i ? ",1" : "1";
                                  return items;
                              }() +
                              "]}}"},
        {"too large", std::string(StoreSerializer::MaxTextBytes + 1, ' ') + "{}"},
        {"wrong type", R"({"Props":{"CoinNum":"lots"}})"},
        {"int out of range", R"({"Props":{"CoinNum":4294967296}})"},
        {"fraction for an int", R"({"Props":{"CoinNum":1.5}})"},
        {"float out of range", R"({"Play":{"RestoreData":{"Time":1e300}}})"},
        {"bad map key", R"({"Butterfly":{"ButterFlyStarRatings":{"x":1}}})"},
        {"bad date", R"({"Guide":{"PushLastShowTime":"yesterday"}})"},
        {"null list item", R"({"Rate":{"ShowedLevel":[1,null]}})"},
        {"section not an object", R"({"Props":5})"},
        {"level copy of the wrong shape", R"({"Play":{"RestoreData":{"Config":{"row":"two"}}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRoot root;
        std::string error;
        EXPECT_FALSE(StoreSerializer::TryDecode(c.text, root, &error));
        EXPECT_FALSE(error.empty());
        auto fresh = StoreSerializer::Decode<StoreRoot>(c.text);
        EXPECT_EQ(fresh->Props->CoinNum, 200);
        // CoinNum is 200 with or without a reset, so this -1 is what proves that Decode returned a
        // reset game and not a merely constructed one.
        EXPECT_EQ(fresh->Play->ComboIndex, -1);
    }
}

TEST_F(StoreSerializerTest, IntegralNumbersAndNullTextAreAccepted) {
    auto root = StoreSerializer::Decode<StoreRoot>(
        std::string(R"({"Props":{"CoinNum":300.0},"Play":{"RestoreData":{"Time":5}}})"));
    // 300.0 has no fractional part and fits an int, unlike the 1.5 refused above. The reverse also
    // works: the integer 5 fills a float.
    EXPECT_EQ(root->Props->CoinNum, 300);
    EXPECT_EQ(root->Play->RestoreData.Time, 5.0f);
    EXPECT_EQ(StoreSerializer::Decode<StoreRoot>(std::string("null"))->Props->CoinNum, 200);
    EXPECT_EQ(StoreSerializer::Decode<StoreRoot>(std::string(""))->Props->CoinNum, 200);
}

}  // namespace
}  // namespace game

TEST(StoreJsonQuoting, EscapesExactlyWhatJsonNeedsAndCopiesTheRest) {
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"", "\"\""},
        {"GRACE", "\"GRACE\""},
        {"say \"amen\"", "\"say \\\"amen\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
        {std::string("x\x01y", 3) + std::string(1, '\0') + "\x1F", "\"x\\u0001y\\u0000\\u001f\""},
        {"caf\xC3\xA9 \xF0\x9F\x90\xB6 \x7F", "\"caf\xC3\xA9 \xF0\x9F\x90\xB6 \x7F\""},
        {"\"\"", "\"\\\"\\\"\""},
    };
    for (const auto& c : cases) {
        // The leading bracket shows that AppendQuoted adds to the string and leaves what is
        // already there.
        std::string out = "[";
        game::storejson::AppendQuoted(out, c.text);
        EXPECT_EQ(out, "[" + c.quoted) << c.text;
        // What is written reads back as the same text.
        EXPECT_EQ(engine::Json::parse(out.substr(1)).get<std::string>(), c.text);
    }
}

// A list of texts is written in one piece when nothing in it needs an escape, and item by item otherwise: both
// give what quoting each item gives, at every length around the eight-byte steps and wherever the escape is.
TEST(StoreJsonQuoting, AListOfTextsIsWrittenAsItsItemsQuotedOneByOne) {
    auto byItems = [](const std::vector<std::string>& list) {
        std::string out = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += ',';
            game::storejson::AppendQuoted(out, list[i]);
        }
        return out + "]";
    };
    // Writer appends after the brace, which is then cut off. Had it overwritten the buffer, the
    // cut would remove the list's own opening bracket and the comparison would fail.
    auto written = [](const std::vector<std::string>& list) {
        std::string out = "{";
        game::storejson::Writer(out).WriteValue(list);
        return out.substr(1);
    };
    std::vector<std::vector<std::string>> lists = {{}, {""}, {"", ""}, {"GRACE", "caf\xC3\xA9", "\xF0\x9F\x90\xB6"}};
    // Lengths 0 to 20 cover texts shorter than one eight-byte step, exact multiples, and two steps
    // with a remainder.
    for (size_t n = 0; n <= 20; ++n) {
        std::string plain(n, 'W');
        lists.push_back({plain, plain + "X", "Y"});
        // 0x1F is the last control character that needs an escape, while 0x7F needs none.
        // Positions advance by 3, so at length 20 they are 0, 3, 6, 9, 12, 15 and 18, which fall
        // on seven different offsets within a step.
        for (const char* odd : {"\"", "\\", "\n", "\x1F", "\x7F"})
            for (size_t at = 0; at <= n; at += 3) {
                std::string text = plain;
                text.insert(at, odd);
                // Here the odd character comes after a clean item, so a list that starts without
                // escapes must still come out right. The next line puts it in the first item.
                lists.push_back({plain, text});
                lists.push_back({text});
            }
    }
    for (const auto& list : lists) {
        SCOPED_TRACE(byItems(list));
        const std::string out = written(list);
        EXPECT_EQ(out, byItems(list));
        EXPECT_EQ(engine::Json::parse(out).get<std::vector<std::string>>(), list);
    }
}
