// The clips the synthesiser made at build time: one for every row of the sound table, all decodable,
// quiet at their ends, and music loops whose seam is as smooth as the rest of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/sound/AudioIndex.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    int id;
    std::string clip;
};

const fs::path kTable = fs::path(WS_SOURCE_DIR) / "assets/Tables/sound.json";

// The rows come from the table when it can be read; otherwise they are built from
// kAudioIndexNames, with each name's position as its ID, so the tests also run without the table.
// A table row that lacks ID or Clip makes at() throw, which fails the calling test instead of
// skipping the row.
std::vector<Row> SoundRows() {
    std::vector<Row> rows;
    if (auto text = engine::Files::ReadAll(kTable.string())) {
        for (const auto& r : nlohmann::json::parse(*text)) rows.push_back({r.at("ID"), r.at("Clip")});
    } else {
        for (size_t i = 0; i < game::kAudioIndexNames.size(); ++i)
            rows.push_back({static_cast<int>(i), "Local/Sound/" + std::string(game::kAudioIndexNames[i]) + ".wav"});
    }
    return rows;
}

std::shared_ptr<engine::AudioClip> Load(const fs::path& root, const std::string& asset) {
    auto bytes = engine::Files::ReadAll((root / asset).string());
    if (!bytes) return nullptr;
    return engine::AudioClip::Decode(*bytes, asset);
}

// The tests split on this: effects must begin and end near zero, while these three must join their
// own start without a jump. A new looping clip has to be added here, or it is held to the effects'
// rule.
bool IsMusic(int id) {
    return id == static_cast<int>(game::AudioIndex::Home) || id == static_cast<int>(game::AudioIndex::Game) ||
           id == static_cast<int>(game::AudioIndex::BgPond);
}

}  // namespace

TEST(SoundClipsTest, EveryAudioIndexHasARowAndEveryRowAClip) {
    auto rows = SoundRows();
    // Rows are matched by ID and not by position, so the table may list them in any order.
    for (size_t i = 0; i < game::kAudioIndexNames.size(); ++i)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.id == static_cast<int>(i); }))
            << game::kAudioIndexNames[i];
    for (const auto& row : rows) {
        auto clip = Load(WS_GENERATED_ASSETS, row.clip);
        ASSERT_TRUE(clip) << row.clip;
        EXPECT_GT(clip->Length(), 0.05f) << row.clip;
        EXPECT_EQ(clip->Channels(), 1) << row.clip;
    }
}

TEST(SoundClipsTest, LevelsStayInsideFullScaleAndEffectsStartAndEndInSilence) {
    for (const auto& row : SoundRows()) {
        auto clip = Load(WS_GENERATED_ASSETS, row.clip);
        ASSERT_TRUE(clip) << row.clip;
        const auto& s = clip->Data();
        float peak = 0;
        double energy = 0;
        for (float x : s) {
            peak = std::max(peak, std::abs(x));
            // Widened to double before multiplying, so that the sum over a long clip keeps its
            // small terms.
            energy += static_cast<double>(x) * x;
        }
        EXPECT_LE(peak, 0.8f) << row.clip;
        // This is the root mean square, so one loud click in an otherwise silent clip does not
        // pass as sound.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02) << row.clip << " is near silent";
        if (!IsMusic(row.id)) {
            EXPECT_LT(std::abs(s.front()), 1e-3f) << row.clip;
            EXPECT_LT(std::abs(s.back()), 1e-3f) << row.clip;
        }
    }
}

TEST(SoundClipsTest, MusicLoopsJoinWithoutAJump) {
    for (const auto& row : SoundRows()) {
        if (!IsMusic(row.id)) continue;
        auto clip = Load(WS_GENERATED_ASSETS, row.clip);
        ASSERT_TRUE(clip) << row.clip;
        const auto& s = clip->Data();
        // Besides ruling out a stub, the length ensures that there are samples for the steps and
        // for the s.size() - 2 index below.
        ASSERT_GT(clip->Length(), 10.0f) << row.clip;
        // Typical step between neighbouring samples, and the step across the seam.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Only the element at this rank is put in its sorted place, which is cheaper than a full
        // sort. With 1000 samples there are 999 steps and the rank is 999 * 99 / 100 = 989, so 989
        // steps are no larger than it. The call reorders steps, so the seam is taken from s.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                         steps.end());
        float p99 = steps[steps.size() * 99 / 100];
        float seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, p99) << row.clip;
        // The fixed limit is needed as well, because in a track with large steps p99 alone would
        // let an audible jump through.
        EXPECT_LT(seam, 0.02f) << row.clip;
        // The slope carries on too: the sample before the seam predicts the one after it.
        float predicted = 2 * s.back() - s[s.size() - 2];
        // With last samples 0.08 and 0.10 the straight line gives 0.12, so the first sample must
        // lie between 0.10 and 0.14.
        EXPECT_LT(std::abs(predicted - s.front()), 0.02f) << row.clip;
    }
}

TEST(SoundClipsTest, TheSynthesiserMakesTheSameBytesEveryRun) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path out = fs::temp_directory_path() / ("soundsynth-test-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string cmd = std::string(WS_BIN_DIR) + "/soundsynth --out " + out.string();
    // Passed only when the table exists, so the program and SoundRows work from the same list in
    // either case.
    if (fs::exists(kTable)) cmd += " --table " + kTable.string();
    cmd += " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const auto& row : SoundRows()) {
        auto a = engine::Files::ReadAll((out / row.clip).string());
        auto b = engine::Files::ReadAll((fs::path(WS_GENERATED_ASSETS) / row.clip).string());
        ASSERT_TRUE(a && b) << row.clip;
        // The other copy was made by a separate run at build time, so output that depends on a
        // clock or a random seed shows up here.
        EXPECT_TRUE(*a == *b) << row.clip << " differs between runs";
    }
    fs::remove_all(out);
}

TEST(SoundClipsTest, TheSynthesiserRefusesTablesThatPointOutsideTheAssetTree) {
    fs::path dir = fs::temp_directory_path() / ("soundsynth-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // In order: a path that climbs out, an absolute path, a wrong extension, a sound name that is
    // not known, an ID that is not a number, and a root that is not an array.
    const char* cases[] = {
        R"([{"ID": 2, "Clip": "../../escape.wav"}])",          R"([{"ID": 2, "Clip": "/tmp/abs.wav"}])",
        R"([{"ID": 2, "Clip": "Local/Sound/Click.exe"}])",     R"([{"ID": 2, "Clip": "Local/Sound/NoSuchSound.wav"}])",
        R"([{"ID": "two", "Clip": "Local/Sound/Click.wav"}])", R"({"not": "rows"})",
    };
    for (const char* table : cases) {
        ASSERT_TRUE(engine::Files::WriteAll((dir / "t.json").string(), table));
        std::string cmd = std::string(WS_BIN_DIR) + "/soundsynth --out " + (dir / "out").string() + " --table " +
                          (dir / "t.json").string() + " 2> /dev/null";
        EXPECT_NE(std::system(cmd.c_str()), 0) << table;
    }
    // All the cases share this folder, so a single file written before a refusal would be seen
    // here.
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path().parent_path() / "escape.wav"));
    fs::remove_all(dir);
}
