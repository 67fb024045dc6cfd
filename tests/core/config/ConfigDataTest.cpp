// Checks of the shipped tuning data, read from the config file the build wrote.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "../ConfigTestSupport.h"
#include "core/config/ConfAssetLocalize.h"
#include "core/sound/AudioIndex.h"
#include "core/config/ConfBg.h"
#include "core/config/ConfBgMonth.h"
#include "core/config/ConfBgOld.h"
#include "core/config/ConfButterfly.h"
#include "core/config/ConfButterflyWhole.h"
#include "core/config/ConfChapter.h"
#include "core/config/ConfCoinStyle.h"
#include "core/config/ConfColor.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/config/ConfLanguage.h"
#include "core/config/ConfPuppyDailyReward.h"
#include "core/config/ConfSound.h"
#include "engine/io/Files.h"

using namespace config_test;
using namespace game;

namespace {

// The chapter lengths must add up to this, so adding or removing main levels in the table means
// changing it as well.
constexpr int kMainLevelCount = 6730;

class ConfigDataTest : public ConfigFixture {
protected:
    // Runs before each test, so each one starts from freshly loaded tables. A failed ASSERT here
    // makes GoogleTest skip the test body, so the tests may use the tables without checking the
    // load again. The front() in the message is evaluated only on failure, when there is at least
    // one error.
    void SetUp() override {
        ConfigFixture::SetUp();
        auto bytes = engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/Local/Config/Excel/config.bytes");
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(ConfigMgr::LoadFromBytes(*bytes));
        ASSERT_TRUE(_log.Errors().empty()) << _log.Errors().front();
    }
};

// ---- colour helpers: sRGB, WCAG contrast, CIELAB, and colour-vision simulation ----
using Rgb = std::array<double, 3>;  // linear 0..1

// Accepts #RRGGBB and the nine-character form with two more digits, which are neither checked nor
// used. Any other length, a missing # or a bad digit gives nullopt. For #212121 each channel is 2
// * 16 + 1 = 33, then 33 / 255 = 0.129, and about 0.0152 once linear.
std::optional<Rgb> ParseHex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + 2 * i + k];
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(
                             std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10);
        }
        double c = v / 255.0;
        // Undoes the sRGB curve, which is a straight line near black and a power above it. The
        // luminance, the matrices and the Lab conversion below all expect linear values.
        out[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return out;
}

double Luminance(const Rgb& c) {
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double Contrast(const Rgb& a, const Rgb& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Full-severity dichromacy matrices on linear RGB (Machado, Oliveira and Fernandes, 2009).
using Matrix = std::array<std::array<double, 3>, 3>;
// Normal vision is listed with the identity matrix, so the check below treats it like the others
// without a special case.
const std::pair<const char*, Matrix> kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

Rgb Simulate(const Rgb& c, const Matrix& m) {
    Rgb out{};
    // The matrices have negative entries and rows that can exceed 1, so results are clamped to the
    // displayable range. Pure green under protanopia gives 1.053, 0.786 and -0.048, which become
    // 1, 0.786 and 0.
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

// Dividing x and z by the D65 white point makes white come out near 1 on every axis, so it maps to
// about (100, 0, 0). Input must be linear RGB.
std::array<double, 3> Lab(const Rgb& c) {
    double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    // The cube root grows too steeply near zero, so a straight line takes over there. For black f
    // is 16 / 116, which makes the lightness exactly 116 * 16 / 116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The straight-line distance in Lab; black and white are about 100 apart, which gives a scale for
// the limit of 10 used below.
double DeltaE(const Rgb& a, const Rgb& b) {
    auto la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

}  // namespace

TEST_F(ConfigDataTest, EveryTableHasRows) {
    for (const auto& t : Configs::Tables()) EXPECT_GT(t.RowCount(), 0u) << t.Key;
}

TEST_F(ConfigDataTest, ChaptersCoverTheMainLadderGrowingFromShortToLong) {
    const auto& rows = ConfChapter::Data->Rows();
    // next is the level at which the coming chapter has to start. Chapters of 10 and 12 levels
    // would start at 1 and 11 and leave next at 23, which is why the total is next - 1. A gap or
    // an overlap shows up at the first chapter that is off.
    int next = 1, previousCount = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& c = rows[i];
        EXPECT_EQ(c.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(c.LevelIndex, next) << "chapter " << c.ID << " must start where the last one ended";
        EXPECT_GE(c.LevelCount, previousCount) << "chapter " << c.ID << " is shorter than the one before";
        // The level-complete bar shows the gift above 99 %, so a longer section would show it a level early.
        EXPECT_LE(c.LevelCount, 100) << "chapter " << c.ID;
        EXPECT_GE(c.LevelCount, 1) << "chapter " << c.ID;
        next += c.LevelCount;
        previousCount = c.LevelCount;
    }
    EXPECT_EQ(next - 1, kMainLevelCount);
    EXPECT_LE(rows.front().LevelCount, 15) << "the first gift should come early";
    EXPECT_GT(rows.back().LevelCount, rows.front().LevelCount * 4);

    int n = static_cast<int>(rows.size());
    EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(kMainLevelCount), std::make_pair(n, rows.back().LevelCount));
    // One level past the end is not clamped to the last chapter: it is reported as level 1 of a
    // chapter that has no row.
    EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(kMainLevelCount + 1), std::make_pair(n + 1, 1));
    EXPECT_EQ(ConfigMgr::GetVerseSectionAndLevel(1), std::make_pair(1, 1));
}

TEST_F(ConfigDataTest, EverySoundHasItsClip) {
    // Rows and names are paired by index, so both lists must change together. The counts are
    // compared first, and the test stops if they differ.
    ASSERT_EQ(ConfSound::Data->Count(), kAudioIndexNames.size());
    for (int id = 0; id < static_cast<int>(kAudioIndexNames.size()); ++id) {
        const ConfSound* row = ConfSound::Get(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->Clip, "Local/Sound/" + std::string(kAudioIndexNames[size_t(id)]) + ".wav");
    }
}

TEST_F(ConfigDataTest, ColourSetsStayApartForEveryVisionAndOnLightAndDarkTiles) {
    // Dereferenced unchecked because both literals are valid. Together the two 3:1 limits leave a
    // narrow band of luminance: at most 1.05 / 3 - 0.05 = 0.30 against white, and at least 3 *
    // 0.0652 - 0.05, about 0.146, against the dark tile.
    const Rgb lightTile = *ParseHex("#FFFFFF"), darkTile = *ParseHex("#212121");
    struct Colour {
        int set;
        std::string text;
        Rgb rgb;
    };
    std::vector<Colour> colours;
    for (const auto& row : *ConfColor::Data) {
        for (const std::string& text : {row.Color01, row.Color02}) {
            auto rgb = ParseHex(text);
            // ASSERT, not EXPECT, because the value is dereferenced right after.
            ASSERT_TRUE(rgb) << "set " << row.ID << ": " << text;
            // Non-text UI contrast: at least 3:1 against both tile looks.
            EXPECT_GE(Contrast(*rgb, lightTile), 3.0) << text << " on light tiles";
            EXPECT_GE(Contrast(*rgb, darkTile), 3.0) << text << " on dark tiles";
            colours.push_back({row.ID, text, *rgb});
        }
    }
    EXPECT_GE(ConfColor::Data->Count(), 4u) << "neighbouring words need different colours";
    // Colours of different sets must differ clearly (CIE76 distance 10 and more) for normal vision and for
    // each full dichromacy.
    for (size_t i = 0; i < colours.size(); ++i) {
        for (size_t j = i + 1; j < colours.size(); ++j) {
            // The two colours of one set may be close to each other; only colours from different
            // sets have to differ.
            if (colours[i].set == colours[j].set) continue;
            for (const auto& [vision, m] : kVisions) {
                double d = DeltaE(Simulate(colours[i].rgb, m), Simulate(colours[j].rgb, m));
                EXPECT_GE(d, 10.0) << colours[i].text << " vs " << colours[j].text << " for " << vision;
            }
        }
    }
}

TEST_F(ConfigDataTest, ButterflyTuningIsPlayable) {
    const ConfButterflyWhole* w = ConfButterflyWhole::Get(0);
    ASSERT_NE(w, nullptr) << "the butterfly data manager reads row 0";
    // Open days: consecutive in calendar order, first open day first.
    ASSERT_FALSE(w->OpenTime.empty());
    for (size_t i = 0; i < w->OpenTime.size(); ++i) {
        EXPECT_GE(w->OpenTime[i], 0);
        EXPECT_LE(w->OpenTime[i], 6);
        if (i > 0) {
            // Days wrap from 6 to 0, so 5, 6, 0 is a valid run while 0, 5, 6 is not.
            EXPECT_EQ(w->OpenTime[i], (w->OpenTime[i - 1] + 1) % 7);
        }
    }
    // At least one day of the week must stay closed.
    EXPECT_LT(w->OpenTime.size(), 7u);

    ASSERT_FALSE(w->HatchProbability.empty());
    // The first chance is certain; later ones may only stay equal or fall, and never reach zero.
    EXPECT_FLOAT_EQ(w->HatchProbability.front(), 1.0f);
    for (size_t i = 0; i < w->HatchProbability.size(); ++i) {
        EXPECT_GT(w->HatchProbability[i], 0.0f);
        EXPECT_LE(w->HatchProbability[i], 1.0f);
        if (i > 0) {
            EXPECT_LE(w->HatchProbability[i], w->HatchProbability[i - 1]);
        }
    }
    ASSERT_FALSE(w->HatchNeedCount.empty());
    for (size_t i = 0; i < w->HatchNeedCount.size(); ++i) {
        EXPECT_GT(w->HatchNeedCount[i], 0);
        if (i > 0) {
            EXPECT_GE(w->HatchNeedCount[i], w->HatchNeedCount[i - 1]);
        }
    }
    EXPECT_GE(w->HatchNeedCountFromScene, w->HatchNeedCount.back());
    EXPECT_GE(w->SampleSceneButterflyCount, 1);
    // One requirement for each butterfly of the sample scene, so changing the number of
    // butterflies also means changing the length of this list.
    EXPECT_EQ(w->HatchNeedCount.size(), static_cast<size_t>(w->SampleSceneButterflyCount));
    EXPECT_GE(w->SceneShowMaxCount, 1);
    EXPECT_LE(w->SceneShowMaxCount, w->SampleSceneButterflyCount);
    EXPECT_GE(w->StarRatingMax, 2) << "the first-upgrade guide walks ratings 1 to 3";
    // Ratings start at 1, so reaching the maximum takes one upgrade fewer: a maximum of 5 needs 4
    // prices.
    EXPECT_EQ(w->UpgradeNeedToken.size(), static_cast<size_t>(w->StarRatingMax - 1));
    for (int price : w->UpgradeNeedToken) EXPECT_GT(price, 0);
    EXPECT_GT(w->RepeatExchangeTokenCount, 0);
    EXPECT_GT(w->UnlockNeedToken, w->RepeatExchangeTokenCount) << "one duplicate must not buy an unlock";
    EXPECT_GE(w->ContinueRepeatMaxCount, 1);
    for (int c : w->LevelChrysalisCounts) EXPECT_GT(c, 0);

    for (int id = 0; id < w->SampleSceneButterflyCount; ++id) {
        const ConfButterfly* b = ConfButterfly::Get(id);
        ASSERT_NE(b, nullptr) << "butterfly " << id;
        EXPECT_FALSE(b->Name.empty());
    }
}

TEST_F(ConfigDataTest, PuppyRewardsAreDrawableAndEachPaysOneThing) {
    int n = static_cast<int>(ConfPuppyDailyReward::Data->Count());
    ASSERT_GE(n, 1);
    for (int id = 0; id < n; ++id) {
        const ConfPuppyDailyReward* r = ConfPuppyDailyReward::Get(id);
        ASSERT_NE(r, nullptr) << "the draw reads ids 0 to count-1";
        EXPECT_GT(r->Ratio, 0) << id;
        // The claim pays coins, or else hints; a row with both would show hints it never pays.
        EXPECT_TRUE((r->Coin > 0) != (r->Hint > 0)) << id;
        EXPECT_GE(r->Coin, 0);
        EXPECT_GE(r->Hint, 0);
    }
}

TEST_F(ConfigDataTest, JourneyMapHasFiftyNodesWithValidChests) {
    int n = static_cast<int>(ConfJourneyMap::Data->Count());
    ASSERT_EQ(n, 50);
    // The two end cells take 3 nodes each, leaving 50 - 6 = 44, which fills 11 cells of 4. A new
    // node count has to keep this remainder at zero.
    EXPECT_EQ((n - 6) % 4, 0) << "the map's cells hold 3, 4, ..., 4, 3 nodes";
    std::set<int> used;
    for (int id = 1; id <= n; ++id) {
        const ConfJourneyMap* node = ConfJourneyMap::Get(id);
        ASSERT_NE(node, nullptr) << id;
        // Zero or less means a node without a chest. Skipping those keeps the set to positive ids,
        // which the check on its size below needs.
        if (node->ChestID <= 0) continue;
        used.insert(node->ChestID);
        const ConfJourneyChest* chest = ConfJourneyChest::Get(node->ChestID);
        ASSERT_NE(chest, nullptr) << "node " << id;
        EXPECT_GE(chest->Coin, 0);
        EXPECT_GE(chest->Hint, 0);
        EXPECT_GT(chest->Coin + chest->Hint, 0) << "an empty chest";
    }
    EXPECT_FALSE(used.empty());
    // Chest looks are picked by index ChestID - 1: the ids in use run 1..k.
    EXPECT_EQ(*used.begin(), 1);
    // With distinct positive ids that start at 1, the largest equals their number only if there
    // are no gaps. Ids 1, 2 and 4 would give 4 against 3 and fail.
    EXPECT_EQ(*used.rbegin(), static_cast<int>(used.size()));
    EXPECT_GT(ConfJourneyMap::Get(n)->ChestID, 0) << "the week ends on a chest";
}

TEST_F(ConfigDataTest, LocalisedImagesHaveAPathForEveryLanguage) {
    std::set<std::string> keys;
    for (const auto& row : *ConfAssetLocalize::Data) {
        // insert reports false in second when the key is already there, so a duplicate key fails
        // here.
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        // The five columns are listed by hand, so a new language column must be added here to be
        // checked. An empty path fails both tests below.
        for (const std::string* p : {&row.ENPath, &row.ESPath, &row.IDPath, &row.PTPath, &row.RUPath}) {
            EXPECT_TRUE(p->starts_with("Local/Sprite/")) << row.ID << ": " << *p;
            EXPECT_TRUE(p->ends_with(".png")) << row.ID << ": " << *p;
        }
    }
}

TEST_F(ConfigDataTest, UnreadTablesHoldSaneRows) {
    std::set<std::string> codes;
    for (const auto& row : *ConfLanguage::Data) codes.insert(row.Code);
    // The table may hold more languages; these five have to be among them.
    for (const char* code : {"en-US", "es", "id", "pt", "ru"}) EXPECT_TRUE(codes.contains(code)) << code;

    // The music ids a background may use. A row with a new id fails until it is added here.
    const std::set<int> music = {0, 1, 35};
    for (const auto& row : *ConfBg::Data) {
        EXPECT_TRUE(music.contains(row.MusicId)) << row.ID;
        EXPECT_TRUE(ParseHex(row.ColorInfo)) << row.ColorInfo;
    }
    for (const auto& row : *ConfBgOld::Data) {
        EXPECT_TRUE(music.contains(row.MusicId)) << row.ID;
        EXPECT_TRUE(ParseHex(row.ColorInfo)) << row.ColorInfo;
    }
    EXPECT_EQ(ConfBgMonth::Data->Count(), 12u);
    for (const auto& row : *ConfBgMonth::Data) EXPECT_TRUE(ParseHex(row.ColorInfo)) << row.ColorInfo;

    int lastLimit = 0;
    for (const auto& row : *ConfCoinStyle::Data) {
        // Limits must rise strictly and start above zero: 10, 50, 50 would fail at the third row.
        EXPECT_GT(row.Limit, lastLimit);
        EXPECT_GT(row.ScaleFactor, 0.0f);
        EXPECT_FALSE(row.IconPath.empty());
        lastLimit = row.Limit;
    }
}
