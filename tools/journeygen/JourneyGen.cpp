#include "tools/journeygen/JourneyGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <unordered_set>

#include "engine/io/Files.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigByte.h"
#include "journey/SingleJourneyConfig.h"

namespace journeygen {
namespace {

enum class Kind : uint32_t { Crumbs = 1, Initials = 2 };

// An avalanche mix of 32 bits: neighbouring records get unrelated seeds.
uint32_t Scatter(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x ^ (x >> 16);
}

// The journey's boards come from the main generator under a seed of their own, never the ladder's.
constexpr uint32_t JourneySalt = 0x4A524E59u;

// The main-ladder level whose board shape (size, answer count, directions) a record takes. A week starts
// small and grows; the introductory file stays with the small boards a new player has just learnt on.
int ShapeLevel(Kind kind, int file, int record) {
    if (kind == Kind::Crumbs && file == CrumbsFileCount - 1) return record < 2 ? 3 : record < 5 ? 6 : 20;
    if (kind == Kind::Crumbs) return record < 6 ? 20 : record < 13 ? 50 : record < 20 ? 120 : 300;
    return record < 8 ? 50 : record < 17 ? 120 : 300;
}

// Answers an Initials board must have beyond its count, so that the player has a choice.
constexpr int InitialsSpare = 1;

int InitialsCount(int record) {
    return record < 8 ? 3 : record < 17 ? 4 : 5;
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
    explicit Generator(const levelgen::Sources& sources) : _sources(sources), _seed(sources.seed) {
        // Everyday words: the common list and every theme's words.
        for (const auto& w : _sources.common) _everyday.Add(w);
        for (const auto& t : _sources.themes)
            for (const auto& w : t.words) _everyday.Add(w);
    }

    std::optional<game::SingleCrumbsPlayConfig> Crumbs(int file, int record) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            auto board = Board(Kind::Crumbs, file, record, attempt);
            if (!board || !OneReadingEach(*board, board->answers)) continue;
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
            if (c.answers.size() >= 5) {
                c.crumbs.push_back(*std::max_element(c.answers.begin(), c.answers.end(),
                                                     [](const auto& a, const auto& b) { return a.size() < b.size(); }));
            }
            return c;
        }
        return std::nullopt;
    }

    std::optional<game::SingleInitialsPlayConfig> Initials(int file, int record) {
        const int count = InitialsCount(record);
        for (int attempt = 0; attempt < 400; ++attempt) {
            auto board = Board(Kind::Initials, file, record, attempt);
            if (!board) continue;
            const auto everyday = levelgen::WordsOnBoard(board->letters, board->row, board->col, _everyday, 3);
            std::array<std::vector<std::string>, 26> byInitial;
            for (const auto& w : everyday)
                if (!_sources.notAnswers.contains(w)) byInitial[size_t(w[0] - 'A')].push_back(w);
            size_t best = 0;
            for (size_t i = 1; i < byInitial.size(); ++i)
                if (byInitial[i].size() > byInitial[best].size()) best = i;
            std::vector<std::string>& words = byInitial[best];
            if (static_cast<int>(words.size()) < count + InitialsSpare || !OneReadingEach(*board, words)) continue;
            // The level's themed answers first: hints offer the first unmarked answers of the list.
            std::stable_partition(words.begin(), words.end(), [&](const std::string& w) {
                return std::find(board->answers.begin(), board->answers.end(), w) != board->answers.end();
            });
            game::SingleInitialsPlayConfig c;
            c.index = record;
            c.id = fmt::format("initials{}_{}", file, record + 1);
            c.row = board->row;
            c.col = board->col;
            c.letters = board->letters;
            c.title = board->title;
            c.condition = static_cast<int>(game::InitialsCondition::StartsWith);
            c.count = count;
            c.target = std::string(1, char('A' + best));
            c.answers = words;
            const std::unordered_set<std::string> answers(words.begin(), words.end());
            for (auto& w : levelgen::WordsOnBoard(board->letters, board->row, board->col, _sources.dictionary, 3))
                if (!answers.contains(w)) c.extras.push_back(std::move(w));
            return c;
        }
        return std::nullopt;
    }

private:
    std::optional<game::SinglePlayConfig> Board(Kind kind, int file, int record, int attempt) {
        _sources.seed = Scatter(_seed ^ JourneySalt ^
                                Scatter(uint32_t(kind) * 131u + uint32_t(file) * 7919u + uint32_t(record) * 104729u +
                                        uint32_t(attempt) * 15485863u));
        return levelgen::GenerateLevel(_sources, levelgen::LevelSet::Pf, ShapeLevel(kind, file, record));
    }
    static bool OneReadingEach(const game::SinglePlayConfig& board, const std::vector<std::string>& words) {
        return std::all_of(words.begin(), words.end(),
                           [&](const std::string& w) { return Readings(board.letters, board.row, board.col, w) == 1; });
    }

    levelgen::Sources _sources;  // a copy whose seed each record sets
    uint32_t _seed;
    levelgen::Trie _everyday;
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
        auto text = engine::Files::ReadAll(path);
        if (!text) {
            problems.push_back("missing " + path);
            continue;
        }
        raw[size_t(f)].assign(text->begin(), text->end());
        std::vector<uint8_t> bytes = raw[size_t(f)];
        Reader reader;
        if (!reader.Read(bytes)) {
            problems.push_back("cannot parse " + path);
            continue;
        }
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

int Readings(const std::string& letters, int row, int col, std::string_view word) {
    int n = 0;
    if (word.empty() || letters.size() != size_t(row) * size_t(col)) return 0;
    for (int y = 0; y < row; ++y)
        for (int x = 0; x < col; ++x)
            for (const auto& st : levelgen::Steps) {
                size_t k = 0;
                for (; k < word.size(); ++k) {
                    const int cx = x + int(k) * st.dx, cy = y + int(k) * st.dy;
                    if (cx < 0 || cy < 0 || cx >= col || cy >= row || letters[size_t(cy * col + cx)] != word[k]) break;
                }
                if (k == word.size()) ++n;
            }
    return n;
}

std::optional<Content> Generate(const levelgen::Sources& sources, std::string* error) {
    Generator gen(sources);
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
// The checks both kinds share: a playable record, the main levels' rules, one reading per answer.
std::vector<std::string> CheckCommon(const levelgen::Sources& sources, const game::SingleJourneyConfig& level) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    std::string why;
    if (!level.IsValid(&why)) {
        fail(why);
        return problems;
    }
    problems = levelgen::CheckLevel(
        sources, AsMainLevel(level.id, level.row, level.col, level.letters, level.title, level.answers, level.extras));
    for (const auto& a : level.answers) {
        const int n = Readings(level.letters, level.row, level.col, a);
        if (n > 1) fail(fmt::format("answer {} can be read {} ways", a, n));
        if (!sources.dictionary.Contains(a) || sources.notAnswers.contains(a))
            fail("answer " + a + " is no answer word");
    }
    return problems;
}
}  // namespace

std::vector<std::string> CheckCrumbs(const levelgen::Sources& sources, const game::SingleCrumbsPlayConfig& level) {
    auto problems = CheckCommon(sources, game::SingleJourneyConfig::FromCrumbs(level));
    for (const auto& c : level.crumbs)
        if (std::find(level.answers.begin(), level.answers.end(), c) == level.answers.end())
            problems.push_back(fmt::format("level {}: crumb {} is not an answer", level.id, c));
    if (!level.answers.empty() && level.crumbs.size() >= level.answers.size())
        problems.push_back(fmt::format("level {}: every answer starts shown", level.id));
    return problems;
}

std::vector<std::string> CheckInitials(const levelgen::Sources& sources, const game::SingleInitialsPlayConfig& level) {
    auto problems = CheckCommon(sources, game::SingleJourneyConfig::FromInitials(level));
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    if (level.condition != static_cast<int>(game::InitialsCondition::StartsWith))
        fail(fmt::format("condition {}", level.condition));
    if (level.target.size() != 1 || level.target[0] < 'A' || level.target[0] > 'Z') {
        fail("target \"" + level.target + "\" is not one letter");
        return problems;
    }
    for (const auto& a : level.answers)
        if (!a.starts_with(level.target)) fail("answer " + a + " does not start with " + level.target);
    // The tip asks for `count` words: the board must hold more than that to choose from.
    if (level.count + InitialsSpare > static_cast<int>(level.answers.size()))
        fail(fmt::format("count {} leaves no choice among {} answers", level.count, level.answers.size()));
    return problems;
}

std::vector<std::string> ValidateFolder(const levelgen::Sources& sources, const std::string& assetsDir, bool rebuild) {
    std::vector<std::string> problems;
    std::unordered_set<std::string> ids;
    std::vector<std::vector<uint8_t>> crumbsRaw, initialsRaw;
    CheckFamily<game::JourneyPlayConfigCrumbsByte>(
        assetsDir, CrumbsFileCount, [&](const auto& r) { return CheckCrumbs(sources, r); }, ids, crumbsRaw, problems);
    CheckFamily<game::JourneyPlayConfigInitialsByte>(
        assetsDir, InitialsFileCount, [&](const auto& r) { return CheckInitials(sources, r); }, ids, initialsRaw,
        problems);
    if (rebuild) {
        std::string error;
        auto content = Generate(sources, &error);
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
