#include "tools/journeygen/JourneyGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/io/Files.h"
#include "engine/loop/Random.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigByte.h"
#include "journey/SingleJourneyConfig.h"
#include "tools/levelgen/BoardMaker.h"
#include "tools/levelgen/LevelCheck.h"

namespace journeygen {
namespace {

using levelgen::LevelSet;

// The journey's boards come from the shared generator under a seed of their own, never the ladder's.
constexpr uint32_t JourneySalt = 0x4A524E59u;
constexpr uint32_t InitialsSalt = 0x494E4954u;

// The ladder level whose shape (board size, answer count, directions) a record takes. A week's levels grow
// from small boards to large ones, each file a little apart from the others; the introductory file stays
// with the small boards a new player has just learnt on.
int CrumbsLevel(int file, int record) {
    if (file == CrumbsFileCount - 1) return 2 + record;
    return 40 + record * 60 + file * 7;
}
int InitialsLevel(int file, int record) {
    return 100 + record * 60 + file * 7;
}
int InitialsCount(int record) {
    return record < 12 ? 3 : 4;
}

game::SinglePlayConfig AsMainLevel(const std::string& id, int row, int col, const std::string& letters,
                                   const std::string& title, const std::vector<std::string>& answers,
                                   const std::vector<std::string>& extras) {
    game::SinglePlayConfig c;
    c.id = id;
    c.row = row;
    c.col = col;
    c.difficult = 1;
    c.letters = letters;
    c.title = title;
    c.answers = answers;
    c.extras = extras;
    return c;
}

class Generator {
public:
    explicit Generator(const levelgen::LevelGenerator& main)
        : _seed(levelgen::Mix(main.Seed() ^ JourneySalt)), _boards(main.Rules(), _seed) {}

    std::optional<game::SingleCrumbsPlayConfig> Crumbs(int file, int record) const {
        auto board = _boards.Generate(LevelSet::Pf, CrumbsLevel(file, record));
        if (!board) return std::nullopt;
        game::SingleCrumbsPlayConfig c;
        c.index = record;
        c.id = fmt::format("crumbs{}_{}", file, record + 1);
        c.row = board->row;
        c.col = board->col;
        c.letters = board->letters;
        c.title = board->title;
        c.answers = board->answers;
        c.extras = board->extras;
        // Larger boards start with their longest answer shown, a foothold for the first crumbs.
        if (c.answers.size() >= 5)
            c.crumbs.push_back(*std::max_element(c.answers.begin(), c.answers.end(),
                                                 [](const auto& a, const auto& b) { return a.size() < b.size(); }));
        return c;
    }

    std::optional<game::SingleInitialsPlayConfig> Initials(int file, int record) const {
        const int level = InitialsLevel(file, record);
        const levelgen::LevelShape shape = _boards.Shape(LevelSet::Pf, level);
        const int count = InitialsCount(record);
        const size_t want = size_t(count + InitialsSpare);
        const size_t longest = size_t(std::min(shape.maxLen, std::max(shape.row, shape.col)));
        engine::Random rng(
            levelgen::Mix(_seed ^ InitialsSalt ^ levelgen::Mix(uint32_t(file * RecordsPerFile + record))));
        const levelgen::WordRules& rules = _boards.Rules();
        const levelgen::BoardMaker maker(rules);
        const levelgen::BoardRequest request{shape.row,           shape.col,        shape.diagonalShare,
                                             shape.backwardShare, shape.decoyShare, shape.straightForwardOnly};
        const int themeCount = static_cast<int>(rules.Themes().size());
        for (int offset = 0; offset < themeCount; ++offset) {
            const levelgen::Theme& theme = _boards.ThemeFor(LevelSet::Pf, level, offset);
            std::array<std::vector<const std::string*>, 26> byInitial;
            for (const auto& w : theme.words)
                if (w.size() >= size_t(shape.minLen) && w.size() <= longest)
                    byInitial[size_t(w[0] - 'A')].push_back(&w);
            std::vector<int> letters;
            for (int i = 0; i < 26; ++i)
                if (byInitial[size_t(i)].size() >= want) letters.push_back(i);
            if (letters.empty()) continue;  // this theme has too few words of one letter: the next one
            for (int attempt = 0; attempt < 30; ++attempt) {
                const int letter = letters[size_t(rng.Range(0, static_cast<int>(letters.size())))];
                std::vector<const std::string*> pool = byInitial[size_t(letter)];
                for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(rng.Range(0, int(i)))]);
                std::vector<std::string> words;
                for (const std::string* w : pool) {
                    if (words.size() == want) break;
                    if (std::none_of(words.begin(), words.end(),
                                     [&](const std::string& o) { return levelgen::WordRules::ReadInside(o, *w); }))
                        words.push_back(*w);
                }
                if (words.size() < want) continue;
                auto made = maker.Make(words, request, rng);
                if (!made) continue;
                auto extras = rules.ExtrasOn(levelgen::BoardLines(made->letters, shape.row, shape.col), words);
                // Every word of the target letter the board holds must be an answer, or the tip would lie.
                const char initial = char('A' + letter);
                if (std::any_of(extras.begin(), extras.end(), [&](const std::string& e) { return e[0] == initial; }))
                    continue;
                game::SingleInitialsPlayConfig c;
                c.index = record;
                c.id = fmt::format("initials{}_{}", file, record + 1);
                c.row = shape.row;
                c.col = shape.col;
                c.letters = std::move(made->letters);
                c.title = theme.title;
                c.condition = static_cast<int>(game::InitialsCondition::StartsWith);
                c.count = count;
                c.target = std::string(1, initial);
                c.answers = std::move(words);
                c.extras = std::move(extras);
                return c;
            }
        }
        return std::nullopt;
    }

private:
    uint32_t _seed;
    levelgen::LevelGenerator _boards;  // the shared generator under the journey's seed
};

template <class Reader>
std::string FolderOf() {
    return std::is_same_v<Reader, game::JourneyPlayConfigCrumbsByte> ? game::JourneyDataMgr::CrumbRootPath
                                                                     : game::JourneyDataMgr::InitialsRootPath;
}

// Reads the files of one family and checks each record; keeps the raw bytes for the rebuild comparison.
template <class Reader, class Check>
void CheckFamily(const std::string& assetsDir, int files, Check check, std::unordered_set<std::string>& ids,
                 std::vector<std::vector<uint8_t>>& raw, std::vector<std::string>& problems) {
    const std::string folder = assetsDir + "/" + FolderOf<Reader>();
    raw.assign(size_t(files), {});
    for (int f = 0; f < files; ++f) {
        const std::string path = folder + "/" + Reader::FileName(f);
        Reader reader;
        if (!levelgen::ReadLevelFile(path, reader, raw[size_t(f)], problems)) continue;
        if (reader.LevelsCount() != RecordsPerFile)
            problems.push_back(fmt::format("{} holds {} records, not {}", path, reader.LevelsCount(), RecordsPerFile));
        for (int i = 0; i < reader.LevelsCount(); ++i) {
            const auto& record = *reader.GetLevelConfig(i);
            if (record.index != i) problems.push_back(fmt::format("{} record {} has index {}", path, i, record.index));
            if (!ids.insert(record.id).second) problems.push_back(fmt::format("id {} repeats", record.id));
            auto more = check(record);
            problems.insert(problems.end(), more.begin(), more.end());
        }
    }
    if (engine::Files::Exists(folder + "/" + Reader::FileName(files)))
        problems.push_back(fmt::format("{} holds more than {} files", folder, files));
}

template <class Reader, class Whole>
void CompareRebuilt(const Whole& whole, int files, const std::vector<std::vector<uint8_t>>& raw,
                    std::vector<std::string>& problems) {
    Reader writer;
    writer.SetWholeCrossConfig(whole);
    for (int f = 0; f < files; ++f)
        if (writer.EncodeFile(f * RecordsPerFile, RecordsPerFile) != raw[size_t(f)])
            problems.push_back(Reader::FileName(f) + " differs when built again");
}

}  // namespace

std::optional<Content> Generate(const levelgen::LevelGenerator& main, std::string* error) {
    const Generator gen(main);
    Content content;
    for (int f = 0; f < CrumbsFileCount; ++f)
        for (int r = 0; r < RecordsPerFile; ++r) {
            auto c = gen.Crumbs(f, r);
            if (!c) {
                if (error) *error = fmt::format("no Crumbs board for file {} record {}", f, r);
                return std::nullopt;
            }
            content.crumbs.levels.push_back(std::move(*c));
        }
    for (int f = 0; f < InitialsFileCount; ++f)
        for (int r = 0; r < RecordsPerFile; ++r) {
            auto c = gen.Initials(f, r);
            if (!c) {
                if (error) *error = fmt::format("no Initials board for file {} record {}", f, r);
                return std::nullopt;
            }
            content.initials.levels.push_back(std::move(*c));
        }
    return content;
}

bool Write(const Content& content, const std::string& assetsDir) {
    game::JourneyPlayConfigCrumbsByte crumbs;
    crumbs.SetWholeCrossConfig(content.crumbs);
    game::JourneyPlayConfigInitialsByte initials;
    initials.SetWholeCrossConfig(content.initials);
    const bool a = crumbs.Write(assetsDir + "/" + game::JourneyDataMgr::CrumbRootPath);
    const bool b = initials.Write(assetsDir + "/" + game::JourneyDataMgr::InitialsRootPath);
    return a && b;
}

namespace {
// The checks both kinds share: a playable journey record that passes the main levels' own checks (answers of
// its theme reading once, common extras on the board, no blocked word outside an answer).
std::vector<std::string> CheckCommon(const levelgen::WordRules& rules, const game::SingleJourneyConfig& level) {
    std::string why;
    if (!level.IsValid(&why)) return {fmt::format("level {}: {}", level.id, why)};
    return levelgen::CheckLevel(
        rules, AsMainLevel(level.id, level.row, level.col, level.letters, level.title, level.answers, level.extras));
}
}  // namespace

std::vector<std::string> CheckCrumbs(const levelgen::WordRules& rules, const game::SingleCrumbsPlayConfig& level) {
    auto problems = CheckCommon(rules, game::SingleJourneyConfig::FromCrumbs(level));
    for (const auto& c : level.crumbs)
        if (std::find(level.answers.begin(), level.answers.end(), c) == level.answers.end())
            problems.push_back(fmt::format("level {}: crumb {} is not an answer", level.id, c));
    if (!level.answers.empty() && level.crumbs.size() >= level.answers.size())
        problems.push_back(fmt::format("level {}: every answer starts shown", level.id));
    return problems;
}

std::vector<std::string> CheckInitials(const levelgen::WordRules& rules, const game::SingleInitialsPlayConfig& level) {
    auto problems = CheckCommon(rules, game::SingleJourneyConfig::FromInitials(level));
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    if (level.condition != static_cast<int>(game::InitialsCondition::StartsWith))
        fail(fmt::format("condition {}", level.condition));
    if (level.target.size() != 1 || level.target[0] < 'A' || level.target[0] > 'Z') {
        fail("target \"" + level.target + "\" is not one letter");
        return problems;
    }
    for (const auto& a : level.answers)
        if (!a.starts_with(level.target)) fail("answer " + a + " does not start with " + level.target);
    for (const auto& e : level.extras)
        if (e.starts_with(level.target)) fail("extra " + e + " starts with " + level.target + " but is no answer");
    // The tip asks for `count` words: the board must hold more than that to choose from.
    if (level.count + InitialsSpare > static_cast<int>(level.answers.size()))
        fail(fmt::format("count {} leaves no choice among {} answers", level.count, level.answers.size()));
    return problems;
}

std::vector<std::string> ValidateFolder(const levelgen::LevelGenerator& main, const std::string& assetsDir,
                                        bool rebuild) {
    const levelgen::WordRules& rules = main.Rules();
    std::vector<std::string> problems;
    std::unordered_set<std::string> ids;
    std::vector<std::vector<uint8_t>> crumbsRaw, initialsRaw;
    CheckFamily<game::JourneyPlayConfigCrumbsByte>(
        assetsDir, CrumbsFileCount, [&](const auto& r) { return CheckCrumbs(rules, r); }, ids, crumbsRaw, problems);
    CheckFamily<game::JourneyPlayConfigInitialsByte>(
        assetsDir, InitialsFileCount, [&](const auto& r) { return CheckInitials(rules, r); }, ids, initialsRaw,
        problems);
    if (rebuild) {
        std::string error;
        auto content = Generate(main, &error);
        if (!content) {
            problems.push_back("cannot build again: " + error);
            return problems;
        }
        CompareRebuilt<game::JourneyPlayConfigCrumbsByte>(content->crumbs, CrumbsFileCount, crumbsRaw, problems);
        CompareRebuilt<game::JourneyPlayConfigInitialsByte>(content->initials, InitialsFileCount, initialsRaw,
                                                            problems);
    }
    return problems;
}

}  // namespace journeygen
