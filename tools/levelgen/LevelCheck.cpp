/*
 * Validates a folder of encoded level files and gathers what is wrong as lines of text instead of
 * stopping at the first problem. ValidateFolder decodes each file, passes its levels through
 * CheckLevel, and keeps their words and figures for the checks that need the whole ladder,
 * CheckRun and CheckCurve; on request it also generates levels again and compares the encoded
 * bytes. CheckGentler works on the figures of two finished sets. Tally sorts lines into kinds by
 * phrases in their text, so rewording a message here can move it to another kind.
 */
#include "tools/levelgen/LevelCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

#include "engine/io/Files.h"
#include "play/main/MainPlayConfigByte.h"

namespace levelgen {

namespace {

// File f holds levels f * 100 + 1 onwards, so this number fixes both the file count and each
// level's place in the ladder.
constexpr int FileLevels = 100;
constexpr int MinSide = 4;
constexpr int MaxSide = 12;

}  // namespace

// Only a record that fails IsValid or holds a foreign letter ends the check early; after those two
// gates the problems add up, so one level can return many lines.
std::vector<std::string> CheckLevel(const WordRules& rules, const game::SinglePlayConfig& level, int number) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    std::string why;
    if (!level.IsValid(&why)) {
        fail(why);
        return problems;
    }
    if (!std::all_of(level.letters.begin(), level.letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        fail("letters other than A-Z");
        return problems;
    }
    // Both limits are inclusive, and a board outside them is still checked further.
    if (level.row < MinSide || level.col < MinSide || level.row > MaxSide || level.col > MaxSide)
        fail(fmt::format("board {} x {} is outside {} to {}", level.row, level.col, MinSide, MaxSide));
    if (level.answers.empty()) fail("no answers");

    // With an unknown title the theme stays null: the membership test below is skipped, while the
    // word, board and title checks still run.
    const Theme* theme = rules.ThemeByTitle(level.title);
    if (!theme) fail("title \"" + level.title + "\" is no theme");
    std::unordered_set<std::string> answers;
    for (const auto& a : level.answers) {
        // Besides finding repeats, this set is what the extras and bonus words are looked up in
        // further down.
        if (!answers.insert(a).second) fail("answer " + a + " repeats");
        if (auto w = rules.AnswerProblem(a); !w.empty()) fail("answer " + a + ": " + w);
        if (theme && !rules.InTheme(*theme, a)) fail("answer " + a + " is not a word of \"" + level.title + "\"");
    }
    for (size_t i = 0; i < level.answers.size(); ++i)
        for (size_t j = i + 1; j < level.answers.size(); ++j) {
            // Each pair is visited once and gets at most one line: a pair that reads inside each
            // other is not tested for being forms of one word.
            if (WordRules::ReadInside(level.answers[i], level.answers[j]))
                fail("answers " + level.answers[i] + " and " + level.answers[j] + " read inside each other");
            else if (WordRules::SameWord(level.answers[i], level.answers[j]))
                fail("answers " + level.answers[i] + " and " + level.answers[j] + " are forms of one word");
        }
    for (const auto& a : level.answers)
        if (WordRules::InTitle(level.title, a)) fail("answer " + a + " is a word of the title \"" + level.title + "\"");

    const BoardLines lines(level.letters, level.row, level.col);
    for (const auto& issue : rules.CheckBoard(lines, level.row, level.col, level.answers)) {
        switch (issue.kind) {
            case BoardIssue::Kind::AnswerMissing:
                fail("answer " + issue.word + " is not on the board");
                break;
            case BoardIssue::Kind::AnswerRepeats:
                fail(fmt::format("answer {} reads a second time at column {} row {}", issue.word, issue.at.x + 1,
                                 issue.at.y + 1));
                break;
            case BoardIssue::Kind::Blocked:
                // Positions count from 0 in the issue and from 1 in the text. The label picked
                // here is what Tally tells \"blocked word\" and \"unfit word\" lines apart by.
                fail(fmt::format("{} word {} reads at column {} row {}",
                                 rules.IsBlockedForm(issue.word) ? "blocked" : "unfit", issue.word, issue.at.x + 1,
                                 issue.at.y + 1));
                break;
        }
    }

    std::unordered_set<std::string> extras;
    for (const auto& e : level.extras) {
        if (answers.contains(e)) fail("extra " + e + " is an answer");
        if (!extras.insert(e).second) fail("extra " + e + " repeats");
        if (auto w = rules.ExtraProblem(e); !w.empty()) fail("extra " + e + ": " + w);
        // Unlike an answer, an extra may read more than once; it only has to be found.
        if (lines.Find(e).empty()) fail("extra " + e + " is not on the board");
    }
    std::unordered_set<std::string> bonus;
    for (const auto& b : level.bonus) {
        if (!answers.contains(b)) fail("bonus " + b + " is not an answer");
        if (!bonus.insert(b).second) fail("bonus " + b + " repeats");
    }

    if (number == 1) {
        // The newbie guide walks the player through the first answers and has a text for a fourth.
        if (level.answers.size() != 4) fail(fmt::format("level 1 has {} answers, not 4", level.answers.size()));
        for (const auto& a : level.answers) {
            auto found = lines.Find(a);
            // Steps 0 and 1 are the row and column directions. An answer with no reading or
            // several is left to the board check above, which reports those cases itself.
            if (found.size() == 1 && found.front().step != 0 && found.front().step != 1)
                fail("level 1 answer " + a + " runs neither along a row nor down a column");
        }
    }
    return problems;
}

// Per-level checks run while the files are read; the checks across levels wait until the last file
// is in, so that pairs on both sides of a file boundary are compared too.
FolderReport ValidateFolder(const LevelGenerator& generator, LevelSet set, const std::string& folder, bool rebuild,
                            const std::vector<int>& rebuildFiles, int threads) {
    FolderReport report;
    auto& problems = report.problems;
    // Rounded up: 6730 levels make (6730 + 99) / 100 = 68 files, main0 to main67, the last with 30
    // levels.
    const int files = (LadderLevelCount + FileLevels - 1) / FileLevels;
    std::vector<std::vector<uint8_t>> raw(static_cast<size_t>(files));
    std::vector<LevelWords> words;
    for (int f = 0; f < files; ++f) {
        const std::string path = fmt::format("{}/main{}.bytes", folder, f);
        game::MainPlayConfigByte reader;
        // A file that cannot be read is skipped without shifting later levels, because their
        // numbers come from the file index and not from a running count.
        if (!ReadLevelFile(path, reader, raw[size_t(f)], problems)) continue;
        const int expected = std::min(FileLevels, LadderLevelCount - f * FileLevels);
        // A wrong count is reported, but the records that are there are still checked.
        if (reader.LevelsCount() != expected)
            problems.push_back(fmt::format("{} holds {} levels, not {}", path, reader.LevelsCount(), expected));
        for (int i = 0; i < reader.LevelsCount(); ++i) {
            auto level = reader.GetLevelConfig(i);
            // Record 4 of main2 is level 2 * 100 + 4 + 1 = 205, which must carry the id \"205\" or
            // \"ps205\" depending on the set.
            const int number = f * FileLevels + i + 1;
            if (!level) {
                problems.push_back(fmt::format("{} record {} rejected", path, i));
                continue;
            }
            const std::string id = set == LevelSet::Pf ? std::to_string(number) : fmt::format("ps{}", number);
            if (level->id != id) problems.push_back(fmt::format("record {} of {} has id {}", i, path, level->id));
            words.push_back({level->id, level->title, level->answers});
            auto more = CheckLevel(generator.Rules(), *level, number);
            problems.insert(problems.end(), more.begin(), more.end());
            report.stats.Add(LadderStats::Measure(*level, number));
        }
    }
    auto more = CheckRun(words, RepeatWindow, true);
    problems.insert(problems.end(), more.begin(), more.end());
    if (engine::Files::Exists(fmt::format("{}/main{}.bytes", folder, files)))
        problems.push_back(fmt::format("{} holds more than {} files", folder, files));
    // The curve is judged only on a full count of levels: gaps would shift the bands, and
    // CheckCurve needs at least one level to have a first band.
    if (int(report.stats.Levels().size()) == LadderLevelCount) {
        auto more = CheckCurve(report.stats, NameOf(set));
        problems.insert(problems.end(), more.begin(), more.end());
    }

    if (rebuild) {
        // These entries index raw as well, so each must be a file number from 0 to files - 1.
        std::vector<int> which = rebuildFiles;
        if (which.empty())
            for (int f = 0; f < files; ++f) which.push_back(f);
        std::vector<int> levels;
        for (int f : which)
            for (int i = f * FileLevels; i < std::min(LadderLevelCount, (f + 1) * FileLevels); ++i)
                levels.push_back(i + 1);
        auto slots = generator.GenerateSome(set, levels, threads);
        game::WholePlayConfig whole;
        // An empty slot becomes a null entry instead of being dropped, so the levels after it keep
        // their positions for EncodeFile.
        for (auto& s : slots) whole.levels.push_back(s ? std::make_shared<game::SinglePlayConfig>(*s) : nullptr);
        game::MainPlayConfigByte writer;
        writer.SetWholeCrossConfig(std::move(whole));
        for (int f : which) {
            const int begin = f * FileLevels, count = std::min(FileLevels, LadderLevelCount - begin);
            // The comparison uses the bytes as stored, which ReadLevelFile keeps apart from the
            // copy the reader changes in place.
            if (writer.EncodeFile(begin, count) != raw[size_t(f)])
                problems.push_back(fmt::format("main{}.bytes of {} differs when built again", f, NameOf(set)));
        }
    }
    return report;
}

// Distances are positions in the list, so the levels must come in ladder order. Identical answer
// sets are found at any distance through a map, while partly shared answers are looked for only
// inside the window.
std::vector<std::string> CheckRun(const std::vector<LevelWords>& levels, int window, bool titles) {
    std::vector<std::string> problems;
    std::vector<std::vector<std::string>> sorted;
    for (const auto& l : levels) {
        sorted.push_back(l.answers);
        // Sorting makes the order of answers irrelevant when sets are compared, and
        // set_intersection below requires sorted input.
        std::sort(sorted.back().begin(), sorted.back().end());
    }
    // The same set, however far apart (within the window it is one of the pairs below).
    std::map<std::vector<std::string>, size_t> first;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The map keeps the earliest level of each set, since emplace leaves an existing entry
        // alone. With a window of 50, copies at positions 10 and 70 are reported here, and copies
        // at 10 and 30 by the pair loop, so no pair is listed twice.
        auto [it, fresh] = first.emplace(sorted[i], i);
        if (!fresh && i - it->second >= size_t(window))
            problems.push_back(
                fmt::format("levels {} and {} have the same answers", levels[it->second].id, levels[i].id));
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        if (titles && i > 0 && levels[i].title == levels[i - 1].title)
            problems.push_back(fmt::format("levels {} and {} in a row are both \"{}\"", levels[i - 1].id, levels[i].id,
                                           levels[i].title));
        for (size_t j = i + 1; j < levels.size() && j < i + size_t(window); ++j) {
            std::vector<std::string> shared;
            std::set_intersection(sorted[i].begin(), sorted[i].end(), sorted[j].begin(), sorted[j].end(),
                                  std::back_inserter(shared));
            // Equal sets are tested first, so they get one line and are not also listed as sharing
            // too many answers.
            if (sorted[i] == sorted[j]) {
                problems.push_back(fmt::format("levels {} and {} have the same answers", levels[i].id, levels[j].id));
            } else if (int(shared.size()) > MostSharedAnswers) {
                std::string list;
                for (const auto& w : shared) list += " " + w;
                problems.push_back(fmt::format("levels {} and {} share {} answers:{}", levels[i].id, levels[j].id,
                                               shared.size(), list));
            }
        }
    }
    return problems;
}

// The first matching phrase decides, so each line is counted once and the order of the table
// matters where a line could hold two phrases.
std::vector<std::pair<std::string, int>> Tally(const std::vector<std::string>& problems) {
    // The kinds, by a phrase their lines hold; the rest counts as "other".
    static const std::pair<const char*, const char*> kinds[] = {
        {"have the same answers", "same answer sets"},
        {"answers:", "more than two shared answers"},
        {"in a row are both", "same title in a row"},
        {"forms of one word", "two forms of one word"},
        {"word of the title", "title word as an answer"},
        {"blocked word", "blocked readings"},
        {"unfit word", "unfit readings"},
        {"is no answer", "tip-letter words not accepted"},
        {"same answers in week", "same answer sets in a week"},
        {"boards of", "letter over a fifth of a week"},
    };
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [_, name] : kinds) out.emplace_back(name, 0);
    out.emplace_back("other", 0);
    for (const auto& p : problems) {
        // Without a match k ends at the size of the table, which is exactly the index of \"other\"
        // in out; out must therefore keep the table's order with \"other\" last.
        size_t k = 0;
        while (k < std::size(kinds) && p.find(kinds[k].first) == std::string::npos) ++k;
        ++out[k].second;
    }
    // Kinds that never occurred are dropped, so an empty problem list gives an empty tally.
    std::erase_if(out, [](const auto& e) { return e.second == 0; });
    return out;
}

// Needs at least one level in stats, because the first and last bands are read without a test for
// emptiness.
std::vector<std::string> CheckCurve(const LadderStats& stats, const char* name) {
    std::vector<std::string> problems;
    // Smooth: from one band of 100 levels to the next no figure jumps.
    const auto small = stats.Bands(100);
    for (size_t i = 1; i < small.size(); ++i) {
        const auto& a = small[i - 1];
        const auto& b = small[i];
        // Rises and drops count alike, and a change equal to the limit passes: 40 to 48 cells is
        // accepted, 40 to 48.1 is reported.
        auto jump = [&](const char* what, double from, double to, double most) {
            if (std::abs(to - from) > most)
                problems.push_back(fmt::format("{} curve: {} jumps from {:.2f} to {:.2f} at levels {}-{}", name, what,
                                               from, to, b.first, b.last));
        };
        jump("board cells", a.cells, b.cells, 8.0);
        jump("answer count", a.answers, b.answers, 1.0);
        jump("answer length", a.meanLen, b.meanLen, 0.5);
        jump("diagonal share", a.diagonal, b.diagonal, 0.1);
        jump("backward share", a.backward, b.backward, 0.1);
        jump("filler share", a.filler, b.filler, 0.06);
    }
    // Growing: the last quarter of the ladder asks clearly more of every figure than its first levels.
    const auto quarters = stats.Bands((int(stats.Levels().size()) + 3) / 4);
    const auto& first = small.front();
    // The quarter size is rounded up so that no small fifth band becomes the last one: 6730 levels
    // give a size of 1683 and a final band of 1681, where 1682 would leave 2 levels over.
    const auto& later = quarters.back();
    // All six figures must grow by more than their margin; one that does not is enough for the
    // line, which does not say which it was.
    if (!(later.cells > first.cells + 15 && later.answers > first.answers + 1 && later.meanLen > first.meanLen + 0.5 &&
          later.diagonal > first.diagonal + 0.1 && later.backward > first.backward + 0.1 &&
          later.filler > first.filler + 0.05))
        problems.push_back(fmt::format("{} curve: levels {}-{} are not harder than levels {}-{}", name, later.first,
                                       later.last, first.first, first.last));
    // Varied: no two bands of 500 levels of the late ladder look the same.
    const auto big = stats.Bands(500);
    // Bands look the same when all five rounded figures agree: whole cells, tenths for answers and
    // length, whole percents for the shares. For example, 81.3 cells, 9.84 answers, length 5.52
    // and shares 0.413 and 0.388 become 81, 98, 55, 41, 39.
    std::set<std::tuple<long, long, long, long, long>> seen;
    for (const auto& b : big) {
        // On a full ladder the first band kept starts at level 2001. Each is compared with all
        // kept bands before it, not just its neighbour.
        if (b.first <= 2000) continue;
        auto key = std::make_tuple(std::lround(b.cells), std::lround(b.answers * 10), std::lround(b.meanLen * 10),
                                   std::lround(b.diagonal * 100), std::lround(b.backward * 100));
        if (!seen.insert(key).second)
            problems.push_back(fmt::format("{} curve: levels {}-{} look like an earlier band", name, b.first, b.last));
        if (b.shapes < 4)
            problems.push_back(
                fmt::format("{} curve: levels {}-{} use only {} board shapes", name, b.first, b.last, b.shapes));
    }
    return problems;
}

// Bands are paired by index, so both sets must be measured from the same starting level; bands
// that only the longer set has are not compared.
std::vector<std::string> CheckGentler(const LadderStats& main, const LadderStats& gentle) {
    std::vector<std::string> problems;
    const auto a = main.Bands(500), b = gentle.Bands(500);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        // Only size and directions are compared, with a little slack: against 60 cells in the main
        // set, 60.4 passes and 60.6 is reported. The shares may exceed the main set's by two
        // percentage points.
        if (b[i].cells > a[i].cells + 0.5 || b[i].backward > a[i].backward + 0.02 ||
            b[i].diagonal > a[i].diagonal + 0.02)
            problems.push_back(fmt::format("ps levels {}-{} are not gentler than pf", b[i].first, b[i].last));
    }
    return problems;
}

}  // namespace levelgen
