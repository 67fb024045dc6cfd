/*
 * Builds and checks the journey's two kinds of boards, Crumbs and Initials, on top of the main
 * level generator's rules and themes. Generate makes the records file by file and hands each the
 * earlier ones of its week, so that answers and tip letters do not pile up; Write encodes the
 * result into the two asset folders. ValidateFolder reads those folders back, checks single
 * records and whole weeks, and on request builds everything again to compare the bytes. That
 * comparison needs the draws to depend on nothing but the seed, the rules and the order of
 * records.
 */
#include "tools/journeygen/JourneyGen.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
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
// Mixed in on top of the journey's seed, so the Initials draws have a start of their own beside
// the generator that holds that seed.
constexpr uint32_t InitialsSalt = 0x494E4954u;
// Draws of a letter and its words per theme before an Initials board turns to the next theme.
constexpr int InitialsAttempts = 120;

// The ladder level whose shape (board size, answer count, directions) a record takes. A week's levels grow
// from small boards to large ones, each file a little apart from the others; the introductory file stays
// with the small boards a new player has just learnt on.
int CrumbsLevel(int file, int record) {
    // The last file is the introductory one: its records take levels 2, 3, 4 and so on, without
    // the steps of 60.
    if (file == CrumbsFileCount - 1) return 2 + record;
    // File 0 takes levels 40, 100 and 160 for its first three records, and file 1, if it is not
    // the last, 47, 107 and 167.
    return 40 + record * 60 + file * 7;
}
// There is no introductory file here, so the one formula serves them all: file 2, record 3 gives
// 100 + 180 + 14 = 294.
int InitialsLevel(int file, int record) {
    return 100 + record * 60 + file * 7;
}
// The number of words the tip asks for: 3 for records 0 to 11, 4 from record 12 on. The board
// holds InitialsSpare more answers than this.
int InitialsCount(int record) {
    return record < 12 ? 3 : 4;
}

// Puts a journey record into the main level's form so that levelgen::CheckLevel can judge it. The
// difficulty is a fixed 1, as the callers have none to pass.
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

// The words a player could try for the tip (Findable) that read on the board, start with `initial` and are
// no answers.
std::vector<std::string> LetterWordsOutside(const levelgen::WordRules& rules, const levelgen::BoardLines& lines,
                                            const std::vector<std::string>& answers, char initial) {
    // A word wholly inside one answer (PIN in PINK) is part of tracing that answer.
    std::vector<std::vector<int>> answerCells;
    // Holds one list of cells per answer, each sorted because the binary search below needs it.
    for (const auto& a : answers) {
        // An answer that does not read on the board has no cells and so covers no other word.
        const auto found = lines.Find(a);
        if (found.empty()) continue;
        answerCells.push_back(lines.Cells(found.front()));
        std::sort(answerCells.back().begin(), answerCells.back().end());
    }
    std::vector<std::string> out;
    for (auto& r : lines.Readings(rules.Findable(), levelgen::WordRules::MinWordLength)) {
        // Drops words of other letters, the answers themselves and words already collected, so a
        // word that reads in several places is listed once.
        if (r.word[0] != initial || std::find(answers.begin(), answers.end(), r.word) != answers.end() ||
            std::find(out.begin(), out.end(), r.word) != out.end())
            continue;
        const auto cells = lines.Cells(r.at);
        // All the cells must lie in one and the same answer. A word that runs over two answers, or
        // shares just some cells with one, counts as outside.
        const bool inside = std::any_of(answerCells.begin(), answerCells.end(), [&](const auto& a) {
            return std::all_of(cells.begin(), cells.end(),
                               [&](int c) { return std::binary_search(a.begin(), a.end(), c); });
        });
        if (!inside) out.push_back(std::move(r.word));
    }
    return out;
}

// Declared ahead because Generator calls it in its body, while the definition follows the class.
int SharedCount(std::vector<std::string> a, std::vector<std::string> b);

// Makes single records. Both methods are const and keep nothing between calls, so what has been
// used so far in the week must come in through `earlier`.
class Generator {
public:
    // The seed follows from the main one, so another main seed gives another journey as well.
    explicit Generator(const levelgen::LevelGenerator& main)
        : _seed(levelgen::Mix(main.Seed() ^ JourneySalt)), _boards(main.Rules(), _seed) {}

    // A board whose answers share more than two with an earlier record of the week (`earlier`) gives way to
    // the next ladder level's.
    std::optional<game::SingleCrumbsPlayConfig> Crumbs(int file, int record,
                                                       const std::vector<game::SingleCrumbsPlayConfig>& earlier) const {
        std::optional<game::SinglePlayConfig> board;
        // Tries up to 40 ladder levels in a row. Records of a weekly file start 60 levels apart,
        // so the search ends short of the level where the next record of that file begins.
        for (int step = 0; step < 40 && !board; ++step) {
            board = _boards.Generate(LevelSet::Pf, CrumbsLevel(file, record) + step);
            // Generate may give no board, so that is tested first. Resetting a board that shares
            // too much keeps the loop going just as a failed one does.
            if (board && std::any_of(earlier.begin(), earlier.end(), [&](const auto& e) {
                    return SharedCount(e.answers, board->answers) > levelgen::MostSharedAnswers;
                }))
                board.reset();
        }
        if (!board) return std::nullopt;
        game::SingleCrumbsPlayConfig c;
        // The index counts from 0 and the id from 1: record 0 of file 2 has index 0 and id
        // crumbs2_1. CheckFamily compares the index with the record's place in its file.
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

    // `earlier` holds the week's records before this one: a letter already on MostBoardsPerLetter of them is
    // not drawn again, nor answers that share more than two words with one of them.
    std::optional<game::SingleInitialsPlayConfig> Initials(
        int file, int record, const std::vector<game::SingleInitialsPlayConfig>& earlier) const {
        // The ladder level lends its shape and the theme the search starts from; the words and the
        // board are made here.
        const int level = InitialsLevel(file, record);
        const levelgen::LevelShape shape = _boards.Shape(LevelSet::Pf, level);
        const int count = InitialsCount(record);
        // The same sum that CheckInitials demands, so that the player has more words to choose
        // from than the tip asks for.
        const size_t want = size_t(count + InitialsSpare);
        // A word can be no longer than the board's longer side: with maxLen 8 on a board of 6 by 5
        // the limit is 6.
        const size_t longest = size_t(std::min(shape.maxLen, std::max(shape.row, shape.col)));
        // The number file * RecordsPerFile + record differs for each record, so each gets its own
        // sequence and is not shifted by how many tries another one took.
        engine::Random rng(
            levelgen::Mix(_seed ^ InitialsSalt ^ levelgen::Mix(uint32_t(file * RecordsPerFile + record))));
        const levelgen::WordRules& rules = _boards.Rules();
        const levelgen::BoardMaker maker(rules);
        levelgen::BoardRequest request{shape.row,           shape.col,        shape.diagonalShare,
                                       shape.backwardShare, shape.decoyShare, shape.straightForwardOnly};
        // This is an address and not a copy, so the request relies on the list held by the rules.
        request.avoid = &rules.Findable();
        const int themeCount = static_cast<int>(rules.Themes().size());
        for (int offset = 0; offset < themeCount; ++offset) {
            const levelgen::Theme& theme = _boards.ThemeFor(LevelSet::Pf, level, offset);
            // Sorts the theme's words of fitting length by first letter. The index w[0] - 'A'
            // needs words in capitals, and the pointers refer to the theme's own strings.
            std::array<std::vector<const std::string*>, 26> byInitial;
            for (const auto& w : theme.words)
                if (w.size() >= size_t(shape.minLen) && w.size() <= longest)
                    byInitial[size_t(w[0] - 'A')].push_back(&w);
            // Counts how many earlier boards of the week have each letter as their target; a
            // target of any other length than one is not counted.
            std::array<int, 26> onBoards{};
            for (const auto& e : earlier)
                if (e.target.size() == 1) ++onBoards[size_t(e.target[0] - 'A')];
            std::vector<int> letters;
            // A letter qualifies with enough words for the whole board and room left under the
            // weekly limit. Words may still drop out below, so this is needed but does not settle
            // it.
            for (int i = 0; i < 26; ++i)
                if (byInitial[size_t(i)].size() >= want && onBoards[size_t(i)] < MostBoardsPerLetter)
                    letters.push_back(i);
            if (letters.empty()) continue;  // this theme has too few words of one letter: the next one
            for (int attempt = 0; attempt < InitialsAttempts; ++attempt) {
                // The upper bound of Range has to be exclusive here, since the result is used
                // directly as an index.
                const int letter = letters[size_t(rng.Range(0, static_cast<int>(letters.size())))];
                // A copy, so that shuffling leaves the theme's lists as they were for the next
                // attempt.
                std::vector<const std::string*> pool = byInitial[size_t(letter)];
                // Shuffles from the back: with four words, slot 3 is swapped with one of slots 0
                // to 3, then slot 2 with one of 0 to 2, and slot 1 with 0 or 1.
                for (size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[size_t(rng.Range(0, int(i)))]);
                std::vector<std::string> words;
                // Takes words in shuffled order until there are enough, passing over those that
                // fail against the title or against a word already taken.
                for (const std::string* w : pool) {
                    if (words.size() == want) break;
                    if (levelgen::WordRules::InTitle(theme.title, *w)) continue;
                    if (std::none_of(words.begin(), words.end(), [&](const std::string& o) {
                            return levelgen::WordRules::ReadInside(o, *w) || levelgen::WordRules::SameWord(o, *w);
                        }))
                        words.push_back(*w);
                }
                // Too few words were left after those tests; the next attempt draws a letter and
                // an order anew.
                if (words.size() < want) continue;
                // Compared before the board is laid out, since the answers alone decide it.
                if (std::any_of(earlier.begin(), earlier.end(), [&](const auto& e) {
                        return SharedCount(e.answers, words) > levelgen::MostSharedAnswers;
                    }))
                    continue;
                // Must be set for each attempt, because the letter changes while the request is
                // reused.
                request.avoidInitial = char('A' + letter);
                auto made = maker.Make(words, request, rng);
                if (!made) continue;
                const levelgen::BoardLines lines(made->letters, shape.row, shape.col);
                // Reads `words`, so it has to come before they are moved into the record below.
                auto extras = rules.ExtrasOn(lines, words);
                // Words of the tip's letter inside an answer are not counted apart from it.
                std::erase_if(extras, [&](const std::string& e) { return e[0] == char('A' + letter); });
                // Every word of the target letter the board holds must be an answer, or the tip would lie; a
                // word the game refuses (GUN, SIN) is no fairer to find.
                const char initial = char('A' + letter);
                // A board that fails here is dropped whole, and the next attempt starts again with
                // a new draw.
                if (!LetterWordsOutside(rules, lines, words, initial).empty()) continue;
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
        // Reached when no theme gave a board; Generate then gives up the whole content.
        return std::nullopt;
    }

private:
    // Must stay declared before _boards: members are set up in the order of declaration, and
    // _boards is built from this seed.
    uint32_t _seed;
    levelgen::LevelGenerator _boards;  // the shared generator under the journey's seed
};

// Takes copies because both lists are sorted for the intersection. CAT, DOG, OWL against OWL, CAT,
// BEE gives 2.
int SharedCount(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    return int(both.size());
}

// Any reader other than the Crumbs one gets the Initials folder, so a third kind would need a case
// of its own.
template <class Reader>
std::string FolderOf() {
    return std::is_same_v<Reader, game::JourneyPlayConfigCrumbsByte> ? game::JourneyDataMgr::CrumbRootPath
                                                                     : game::JourneyDataMgr::InitialsRootPath;
}

// Reads the files of one family and checks each record; keeps the raw bytes for the rebuild comparison.
template <class Reader, class Check, class WeekCheck>
void CheckFamily(const std::string& assetsDir, int files, Check check, WeekCheck weekCheck,
                 std::unordered_set<std::string>& ids, std::vector<std::vector<uint8_t>>& raw,
                 std::vector<std::string>& problems) {
    const std::string folder = assetsDir + "/" + FolderOf<Reader>();
    // One entry per expected file from the start, so that CompareRebuilt can index each file even
    // when one could not be read.
    raw.assign(size_t(files), {});
    for (int f = 0; f < files; ++f) {
        const std::string path = folder + "/" + Reader::FileName(f);
        Reader reader;
        // ReadLevelFile is handed the problem list for its own reports; a file it refuses has no
        // records worth checking, and the next file is still read.
        if (!levelgen::ReadLevelFile(path, reader, raw[size_t(f)], problems)) continue;
        // A wrong count is reported without stopping, so the records that are there are checked as
        // well.
        if (reader.LevelsCount() != RecordsPerFile)
            problems.push_back(fmt::format("{} holds {} records, not {}", path, reader.LevelsCount(), RecordsPerFile));
        for (int i = 0; i < reader.LevelsCount(); ++i) {
            const auto& record = *reader.GetLevelConfig(i);
            if (record.index != i) problems.push_back(fmt::format("{} record {} has index {}", path, i, record.index));
            // The caller passes the same set for both families, so an id used once in Crumbs and
            // once in Initials is also caught.
            if (!ids.insert(record.id).second) problems.push_back(fmt::format("id {} repeats", record.id));
            auto more = check(record);
            problems.insert(problems.end(), more.begin(), more.end());
        }
        // One file is one week. The records are gathered by value because the week check needs
        // them all side by side, and the list is empty for a file without records.
        std::vector<std::decay_t<decltype(*reader.GetLevelConfig(0))>> week;
        for (int i = 0; i < reader.LevelsCount(); ++i) week.push_back(*reader.GetLevelConfig(i));
        auto more = weekCheck(week);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Files are numbered from 0, so the name with number `files` is the first one too many.
    if (engine::Files::Exists(folder + "/" + Reader::FileName(files)))
        problems.push_back(fmt::format("{} holds more than {} files", folder, files));
}

// Encodes the rebuilt content with the same class that reads the files and compares byte for byte,
// so a difference in the encoding shows as well as one in the content.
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

// All or nothing: a single record without a board ends the run, since leaving it out would shift
// each later record to another place. The reason goes to `error`, which may be null.
std::optional<Content> Generate(const levelgen::LevelGenerator& main, std::string* error) {
    const Generator gen(main);
    Content content;
    for (int f = 0; f < CrumbsFileCount; ++f) {
        // Starts empty for each file, so the limit on shared answers holds within a week and not
        // between weeks.
        std::vector<game::SingleCrumbsPlayConfig> week;
        for (int r = 0; r < RecordsPerFile; ++r) {
            auto c = gen.Crumbs(f, r, week);
            if (!c) {
                if (error) *error = fmt::format("no Crumbs board for file {} record {}", f, r);
                return std::nullopt;
            }
            // The copy for the week must be made before the move on the next line.
            week.push_back(*c);
            content.crumbs.levels.push_back(std::move(*c));
        }
    }
    for (int f = 0; f < InitialsFileCount; ++f) {
        // Also carries the letter count: Initials reads the targets of these records to keep a
        // letter from coming back too often.
        std::vector<game::SingleInitialsPlayConfig> week;
        for (int r = 0; r < RecordsPerFile; ++r) {
            auto c = gen.Initials(f, r, week);
            if (!c) {
                if (error) *error = fmt::format("no Initials board for file {} record {}", f, r);
                return std::nullopt;
            }
            week.push_back(*c);
            content.initials.levels.push_back(std::move(*c));
        }
    }
    return content;
}

bool Write(const Content& content, const std::string& assetsDir) {
    game::JourneyPlayConfigCrumbsByte crumbs;
    crumbs.SetWholeCrossConfig(content.crumbs);
    game::JourneyPlayConfigInitialsByte initials;
    initials.SetWholeCrossConfig(content.initials);
    // Both results are taken before they are joined, so the Initials files are written even when
    // the Crumbs ones fail.
    const bool a = crumbs.Write(assetsDir + "/" + game::JourneyDataMgr::CrumbRootPath);
    const bool b = initials.Write(assetsDir + "/" + game::JourneyDataMgr::InitialsRootPath);
    return a && b;
}

namespace {
// The checks both kinds share: a playable journey record that passes the main levels' own checks (answers of
// its theme reading once, common extras on the board, no blocked word outside an answer).
std::vector<std::string> CheckCommon(const levelgen::WordRules& rules, const game::SingleJourneyConfig& level) {
    std::string why;
    // A record that is not valid gets this one message, and the board checks after it are not run
    // on it.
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
    // The empty case is left out because 0 >= 0 would report a board without answers as fully
    // shown. Generated boards get one crumb and only from five answers up, so at least four stay
    // hidden.
    if (!level.answers.empty() && level.crumbs.size() >= level.answers.size())
        problems.push_back(fmt::format("level {}: every answer starts shown", level.id));
    return problems;
}

// Checks on a finished record what Generator::Initials keeps while drawing, with the same
// LetterWordsOutside, so a change to the rule reaches both.
std::vector<std::string> CheckInitials(const levelgen::WordRules& rules, const game::SingleInitialsPlayConfig& level) {
    auto problems = CheckCommon(rules, game::SingleJourneyConfig::FromInitials(level));
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    if (level.condition != static_cast<int>(game::InitialsCondition::StartsWith))
        fail(fmt::format("condition {}", level.condition));
    // The size is tested before target[0] is read. Without a proper letter the checks below have
    // nothing to compare with, hence the early return.
    if (level.target.size() != 1 || level.target[0] < 'A' || level.target[0] > 'Z') {
        fail("target \"" + level.target + "\" is not one letter");
        return problems;
    }
    for (const auto& a : level.answers)
        if (!a.starts_with(level.target)) fail("answer " + a + " does not start with " + level.target);
    for (const auto& e : level.extras)
        if (e.starts_with(level.target)) fail("extra " + e + " starts with " + level.target + " but is no answer");
    // The board is read only when its letters fill the grid exactly: 5 rows of 6 need 30. The
    // sides are multiplied as size_t, so large values do not overflow an int.
    if (level.row > 0 && level.col > 0 && level.letters.size() == size_t(level.row) * size_t(level.col))
        for (const auto& w : LetterWordsOutside(rules, levelgen::BoardLines(level.letters, level.row, level.col),
                                                level.answers, level.target[0]))
            fail("word " + w + " of the tip's letter " + level.target + " reads on the board but is no answer");
    // The tip asks for `count` words: the board must hold more than that to choose from.
    if (level.count + InitialsSpare > static_cast<int>(level.answers.size()))
        fail(fmt::format("count {} leaves no choice among {} answers", level.count, level.answers.size()));
    return problems;
}

namespace {
// Works for both kinds of record, as it needs just the id, title and answers. The week must not be
// empty, because its first id labels the messages; both callers return early for that.
template <class Record>
std::vector<std::string> CheckWeekRun(const std::vector<Record>& week) {
    std::vector<levelgen::LevelWords> words;
    for (const auto& r : week) words.push_back({r.id, r.title, r.answers});
    auto problems = levelgen::CheckRun(words, RecordsPerFile, false);
    for (auto& p : problems) p = "week of " + week.front().id + ": " + p;
    return problems;
}
}  // namespace

std::vector<std::string> CheckCrumbsWeek(const std::vector<game::SingleCrumbsPlayConfig>& week) {
    if (week.empty()) return {};
    return CheckWeekRun(week);
}

std::vector<std::string> CheckInitialsWeek(const std::vector<game::SingleInitialsPlayConfig>& week) {
    if (week.empty()) return {};
    auto problems = CheckWeekRun(week);
    std::map<std::string, int> letters;
    // Counts by the target as stored, the finished week's counterpart of the limit Initials
    // applies while drawing.
    for (const auto& r : week) ++letters[r.target];
    for (const auto& [letter, n] : letters)
        if (n > MostBoardsPerLetter)
            problems.push_back(fmt::format("week of {}: letter {} starts the answers of {} boards of {}, more than {}",
                                           week.front().id, letter, n, week.size(), MostBoardsPerLetter));
    return problems;
}

// Gives back every problem found instead of stopping at the first; an empty list means that the
// folder passed. The rebuild is optional because it generates the whole content again.
std::vector<std::string> ValidateFolder(const levelgen::LevelGenerator& main, const std::string& assetsDir,
                                        bool rebuild) {
    const levelgen::WordRules& rules = main.Rules();
    std::vector<std::string> problems;
    // One set for both calls below, which makes the ids unique across the two families.
    std::unordered_set<std::string> ids;
    std::vector<std::vector<uint8_t>> crumbsRaw, initialsRaw;
    CheckFamily<game::JourneyPlayConfigCrumbsByte>(
        assetsDir, CrumbsFileCount, [&](const auto& r) { return CheckCrumbs(rules, r); },
        [](const auto& w) { return CheckCrumbsWeek(w); }, ids, crumbsRaw, problems);
    CheckFamily<game::JourneyPlayConfigInitialsByte>(
        assetsDir, InitialsFileCount, [&](const auto& r) { return CheckInitials(rules, r); },
        [](const auto& w) { return CheckInitialsWeek(w); }, ids, initialsRaw, problems);
    if (rebuild) {
        std::string error;
        auto content = Generate(main, &error);
        // The problems already found in the files are returned along with this one; there is
        // nothing to compare them with.
        if (!content) {
            problems.push_back("cannot build again: " + error);
            return problems;
        }
        // Uses the raw bytes that the CheckFamily calls above filled in, so it has to come after
        // them.
        CompareRebuilt<game::JourneyPlayConfigCrumbsByte>(content->crumbs, CrumbsFileCount, crumbsRaw, problems);
        CompareRebuilt<game::JourneyPlayConfigInitialsByte>(content->initials, InitialsFileCount, initialsRaw,
                                                            problems);
    }
    return problems;
}

}  // namespace journeygen
