/*
 * Reads the word lists and decides which words may be answers, which may count as extras and which
 * must not be readable on a board. Load fills the sets and tries in a fixed order, since the
 * checks it runs on theme words read the sets filled before them; after that the rules are only
 * read. Words are held in upper case, while the files list them in lower case. Separate helpers
 * compare two words by possible roots or by letters, and the board checks combine the finished
 * tries with the readings of a BoardLines.
 */
#include "tools/levelgen/WordRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/io/Files.h"

namespace levelgen {

namespace {

std::optional<std::string> ReadText(const std::string& path, std::string* error) {
    auto text = engine::Files::ReadAll(path, 16u << 20);
    if (!text && error) *error = "cannot read " + path;
    return text;
}

std::string StripComment(const std::string& line) {
    auto hash = line.find('#');
    return hash == std::string::npos ? line : line.substr(0, hash);
}

// Splits at white space and commas; runs of separators give no empty tokens, so "cat, dog" is two
// words.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            if (!cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has no promised content, so it is cleared before the next token
            // grows in it.
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// A plain a-z word in upper case; anything else gives "".
std::string Upper(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word) {
        if (c < 'a' || c > 'z') return {};
        out.push_back(char(c - 'a' + 'A'));
    }
    return out;
}

// Everything from a # to the end of its line is dropped before the split, so a comment may follow
// words on the same line.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        for (auto& t : Tokens(StripComment(line))) out.push_back(std::move(t));
    return out;
}

bool IsVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

}  // namespace

// Spells out the forms of a blocked or unfit word by joining endings mechanically, so the list
// also holds strings that are no words: PARTY gives PARTIES but also PARTIS. `whole` leaves out
// the endings from ER onwards. `base` must not be empty, because its last letter is read.
std::vector<std::string> WordRules::Forms(const std::string& base, bool whole) {
    static const std::vector<std::string> all = {"",   "S",   "ES", "ED",  "D",    "ING",
                                                 "ER", "ERS", "Y",  "IER", "IEST", "ISH"};
    static const std::vector<std::string> plain = {"", "S", "ES", "ED", "D", "ING"};
    const auto& suffixes = whole ? plain : all;
    std::vector<std::string> out;
    for (const auto& s : suffixes) out.push_back(base + s);
    const size_t n = base.size();
    for (const auto& s : suffixes) {
        if (s.empty()) continue;
        // A final E drops before I and Y (RAPING), a final Y turns to I before E and S (BOOBIES), and a
        // short last syllable doubles its consonant (BUTTED is caught by BUTT, SCATTED is not by SCAT).
        if (base.back() == 'E' && (s[0] == 'I' || s[0] == 'Y')) out.push_back(base.substr(0, n - 1) + s);
        if (base.back() == 'Y' && (s[0] == 'E' || s[0] == 'S')) out.push_back(base.substr(0, n - 1) + "I" + s);
        // Doubling needs consonant, vowel, consonant at the end, the last not W, X or Y: RUN gives
        // RUNNING, while RAIN has a vowel third from the end and gets no doubled form.
        if (n >= 3 && !IsVowel(base[n - 1]) && std::string_view("WXY").find(base[n - 1]) == std::string_view::npos &&
            IsVowel(base[n - 2]) && !IsVowel(base[n - 3]) && (s[0] == 'E' || s[0] == 'I' || s[0] == 'Y'))
            out.push_back(base + base.back() + s);
    }
    // unique drops only neighbours that are equal, hence the sort first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Returns nothing on the first problem, with the reason in `error` if the caller passed one. The
// steps build on each other: blocked and refused words first, then the themes checked against
// them, then the extras, which need both the common and the themed words.
std::optional<WordRules> WordRules::Load(const std::string& levelsDir, std::string* error) {
    WordRules r;
    std::optional<std::string> texts[6];
    // The order here fixes the indices into `texts` used below, so a new file belongs at the end.
    const char* names[6] = {"themes.txt",      "words.txt",        "blocklist.txt",
                            "not-answers.txt", "uk-spellings.txt", "obscure.txt"};
    for (int i = 0; i < 6; ++i) {
        texts[i] = ReadText(levelsDir + "/" + names[i], error);
        if (!texts[i]) return std::nullopt;
    }
    auto fail = [error](std::string why) -> std::optional<WordRules> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };

    // A leading = marks an entry that counts as a word of its own: it takes the shorter ending
    // list and stays out of _insideBlocked, so a longer extra may contain it. Other entries also
    // refuse every extra that holds one of their forms.
    for (const auto& token : Words(*texts[2])) {
        const bool whole = token.starts_with('=');
        std::string base = Upper(whole ? std::string_view(token).substr(1) : std::string_view(token));
        // Upper gives "" for anything but a-z, so this one test catches capitals, digits and
        // hyphens as well as entries of a single letter.
        if (base.size() < 2) return fail("blocklist.txt: cannot read '" + token + "'");
        r._entries.push_back(base);
        for (auto& f : Forms(base, whole)) {
            r._boardBlocked.Add(f);
            if (!whole) r._insideBlocked.Add(f);
            // The set takes the string by move, so this comes after both tries have read it.
            r._blockedForms.insert(std::move(f));
        }
    }
    // Tokens that are not plain a-z are skipped silently here, whereas in the blocklist and the
    // themes they fail the load.
    auto fill = [](const std::string& text, std::unordered_set<std::string>& set) {
        for (const auto& t : Words(text)) {
            std::string w = Upper(t);
            if (!w.empty()) set.insert(std::move(w));
        }
    };
    fill(*texts[3], r._unfit);
    fill(*texts[4], r._british);
    fill(*texts[5], r._obscure);
    fill(*texts[1], r._common);
    // Grim and unfit words stay off the filler too, once they are long enough to read as words.
    for (const auto& w : r._unfit)
        if (int(w.size()) >= MinUnfitOnBoard)
            for (auto& f : Forms(w, true)) r._boardBlocked.Add(f);

    std::istringstream in(*texts[0]);
    std::string line;
    while (std::getline(in, line)) {
        line = StripComment(line);
        auto open = line.find('['), close = line.find(']');
        // A heading needs at least one character between the brackets; an empty [] falls through
        // to the word loop and fails there. Whatever else stands on a heading line is ignored.
        if (open != std::string::npos && close != std::string::npos && close > open + 1) {
            std::string title = line.substr(open + 1, close - open - 1);
            if (r._themeIndex.contains(title)) return fail("themes.txt: theme \"" + title + "\" twice");
            // The size before the push is the index the new theme gets. _themes and _themeSets
            // must grow together, since this index is used for both.
            r._themeIndex[title] = r._themes.size();
            r._themes.push_back({std::move(title), {}, {}, {}});
            r._themeSets.emplace_back();
            continue;
        }
        for (const auto& t : Tokens(line)) {
            if (r._themes.empty()) return fail("themes.txt: word '" + t + "' before the first theme");
            const std::string w = Upper(t);
            if (w.empty()) return fail("themes.txt: '" + t + "' is not a plain lower-case word");
            // A theme word that cannot be an answer stops the load instead of being dropped, and
            // the message names the word, its theme and the reason.
            if (auto why = r.AnswerProblem(w); !why.empty())
                return fail(fmt::format("themes.txt: {} of \"{}\": {}", w, r._themes.back().title, why));
            // A word repeated within a theme is kept once, so MinThemeWords counts distinct words.
            // The same word may still stand in several themes.
            if (r._themeSets.back().insert(w).second) r._themes.back().words.push_back(w);
            r._themed.insert(w);
        }
    }
    if (r._themes.empty()) return fail("themes.txt holds no theme");
    for (const auto& t : r._themes) {
        if (int(t.words.size()) < MinThemeWords)
            return fail(
                fmt::format("themes.txt: \"{}\" has {} words, fewer than {}", t.title, t.words.size(), MinThemeWords));
    }
    for (auto& t : r._themes) {
        // Sorted before roots and inTitle are filled, because entry i of each belongs to words[i].
        // The stable sort keeps words of equal length in file order; level planning draws indices
        // into this list, so the order affects which answers a seed gives.
        std::stable_sort(t.words.begin(), t.words.end(),
                         [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        for (const auto& w : t.words) {
            t.roots.push_back(Roots(w));
            t.inTitle.push_back(InTitle(t.title, w));
        }
    }

    // Extras: the common words and the theme words, each under the extra rules.
    for (const auto& w : r._common)
        if (r.ExtraProblem(w).empty()) r._extras.Add(w);
    // _themed already holds these words, so they pass even if words.txt lacks them. Being a valid
    // answer is not enough, though: a word that holds a blocked one inside is refused as an extra.
    for (const auto& t : r._themes)
        for (const auto& w : t.words)
            if (r.ExtraProblem(w).empty()) r._extras.Add(w);
    // Wider than _extras on purpose of content: words refused as unfit, British, obscure or
    // blocked go in too, as long as they have MinWordLength letters.
    for (const auto* set : {&r._common, &r._themed, &r._unfit, &r._british, &r._obscure, &r._blockedForms})
        for (const auto& w : *set)
            if (int(w.size()) >= MinWordLength) r._findable.Add(w);
    return r;
}

// Titles match exactly, case included; an unknown one gives nullptr. The pointer leads into
// _themes, so it is good only while these rules keep that vector.
const Theme* WordRules::ThemeByTitle(std::string_view title) const {
    auto it = _themeIndex.find(std::string(title));
    return it == _themeIndex.end() ? nullptr : &_themes[it->second];
}

// Goes by the theme's title, not its address, so a copy of a Theme works as well. `word` must be
// in upper case.
bool WordRules::InTheme(const Theme& theme, std::string_view word) const {
    auto it = _themeIndex.find(theme.title);
    return it != _themeIndex.end() && _themeSets[it->second].contains(std::string(word));
}

// Gives the first reason against the word, or an empty string when it may be an answer. The length
// message spells out its numbers, so it has to change along with the constants.
std::string WordRules::AnswerProblem(std::string_view word) const {
    const std::string w(word);
    if (int(w.size()) < MinWordLength || int(w.size()) > MaxWordLength) return "not 3 to 10 letters";
    if (!std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return "not A-Z";
    // NOON backwards is NOON again, so a single placement could be read from both ends.
    if (std::equal(w.begin(), w.end(), w.rbegin())) return "a palindrome reads twice";
    if (_blockedForms.contains(w)) return "blocked";
    if (_unfit.contains(w)) return "unfit for an answer";
    if (_british.contains(w)) return "British spelling";
    if (_obscure.contains(w)) return "obscure";
    return {};
}

// Differs from AnswerProblem in three ways: palindromes pass, a blocked word inside refuses the
// whole word, and the word must be known from words.txt or a theme. Load must have filled those
// sets before the first call.
std::string WordRules::ExtraProblem(std::string_view word) const {
    const std::string w(word);
    if (int(w.size()) < MinWordLength || int(w.size()) > MaxWordLength) return "not 3 to 10 letters";
    if (!std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return "not A-Z";
    if (_blockedForms.contains(w)) return "blocked";
    if (_insideBlocked.HoldsAny(w)) return "holds a blocked word";
    if (_unfit.contains(w)) return "unfit";
    if (_british.contains(w)) return "British spelling";
    if (_obscure.contains(w)) return "obscure";
    if (!_common.contains(w) && !_themed.contains(w)) return "not a common word";
    return {};
}

// Collects every base the word might come from, without checking that it is a real word. BAKING
// gives BAK, BAKE and BAKING, and BAKES gives BAK, BAKE, BAKES and more, so the two meet at BAKE.
// The word itself is always a candidate at first, which lets a base match its own forms.
std::vector<std::string> WordRules::Roots(std::string_view word) {
    // Plurals and other forms that no suffix rule reaches.
    static const std::unordered_map<std::string, std::string> irregular = {
        {"MICE", "MOUSE"},    {"GEESE", "GOOSE"},    {"TEETH", "TOOTH"},   {"FEET", "FOOT"},     {"MEN", "MAN"},
        {"WOMEN", "WOMAN"},   {"CHILDREN", "CHILD"}, {"OXEN", "OX"},       {"LICE", "LOUSE"},    {"PEOPLE", "PERSON"},
        {"DICE", "DIE"},      {"LEAVES", "LEAF"},    {"KNIVES", "KNIFE"},  {"WIVES", "WIFE"},    {"LIVES", "LIFE"},
        {"WOLVES", "WOLF"},   {"CALVES", "CALF"},    {"HALVES", "HALF"},   {"SHELVES", "SHELF"}, {"LOAVES", "LOAF"},
        {"THIEVES", "THIEF"}, {"SCARVES", "SCARF"},  {"HOOVES", "HOOF"},   {"ELVES", "ELF"},     {"SANG", "SING"},
        {"SUNG", "SING"},     {"RANG", "RING"},      {"RUNG", "RING"},     {"SWAM", "SWIM"},     {"SWUM", "SWIM"},
        {"FLEW", "FLY"},      {"FLOWN", "FLY"},      {"GREW", "GROW"},     {"GROWN", "GROW"},    {"BLEW", "BLOW"},
        {"BLOWN", "BLOW"},    {"DRANK", "DRINK"},    {"DRUNK", "DRINK"},   {"ATE", "EAT"},       {"EATEN", "EAT"},
        {"FELL", "FALL"},     {"FALLEN", "FALL"},    {"ROSE", "RISE"},     {"RISEN", "RISE"},    {"RODE", "RIDE"},
        {"RIDDEN", "RIDE"},   {"DROVE", "DRIVE"},    {"DRIVEN", "DRIVE"},  {"WROTE", "WRITE"},   {"WRITTEN", "WRITE"},
        {"SHONE", "SHINE"},   {"FROZE", "FREEZE"},   {"FROZEN", "FREEZE"}, {"CAUGHT", "CATCH"},  {"TAUGHT", "TEACH"},
        {"BOUGHT", "BUY"},    {"BROUGHT", "BRING"},  {"THOUGHT", "THINK"}, {"FOUGHT", "FIGHT"},  {"SOUGHT", "SEEK"},
        {"SLEPT", "SLEEP"},   {"KEPT", "KEEP"},      {"WEPT", "WEEP"},     {"SWEPT", "SWEEP"},   {"DUG", "DIG"},
        {"SPUN", "SPIN"},     {"WON", "WIN"},        {"SAT", "SIT"},       {"BEGAN", "BEGIN"},   {"BEGUN", "BEGIN"},
        {"WORE", "WEAR"},     {"WORN", "WEAR"},      {"TORE", "TEAR"},     {"TORN", "TEAR"},     {"BORE", "BEAR"},
        {"BORNE", "BEAR"},    {"STOLE", "STEAL"},    {"STOLEN", "STEAL"},  {"SPOKE", "SPEAK"},   {"SPOKEN", "SPEAK"},
        {"CHOSE", "CHOOSE"},  {"CHOSEN", "CHOOSE"},  {"KNEW", "KNOW"},     {"KNOWN", "KNOW"},    {"THREW", "THROW"},
        {"THROWN", "THROW"},  {"DREW", "DRAW"},      {"DRAWN", "DRAW"},    {"LENT", "LEND"},     {"SENT", "SEND"},
        {"SPENT", "SPEND"},   {"BUILT", "BUILD"},    {"BENT", "BEND"},     {"FED", "FEED"},      {"LED", "LEAD"},
        {"BLED", "BLEED"},    {"BRED", "BREED"},     {"FLED", "FLEE"},     {"HELD", "HOLD"},     {"TOLD", "TELL"},
        {"SOLD", "SELL"},     {"STUCK", "STICK"},    {"STRUCK", "STRIKE"}, {"STUNG", "STING"},   {"SWUNG", "SWING"},
        {"CLUNG", "CLING"},   {"FLUNG", "FLING"},    {"WOKE", "WAKE"},     {"WOKEN", "WAKE"},    {"SHOOK", "SHAKE"},
        {"SHAKEN", "SHAKE"},  {"TOOK", "TAKE"},      {"TAKEN", "TAKE"},    {"FORGOT", "FORGET"}, {"HID", "HIDE"},
        {"HIDDEN", "HIDE"},   {"BIT", "BITE"},       {"BITTEN", "BITE"},   {"SLID", "SLIDE"},    {"LAID", "LAY"},
        {"PAID", "PAY"},      {"SAID", "SAY"},       {"BETTER", "GOOD"},   {"BEST", "GOOD"},     {"WORSE", "BAD"},
        {"WORST", "BAD"},     {"CACTI", "CACTUS"},   {"FUNGI", "FUNGUS"},
    };
    // Each pair is an ending and what replaces it. All pairs are tried, not just the first that
    // fits, because the spelling alone does not tell whether an E was dropped.
    static const std::vector<std::pair<std::string_view, std::string_view>> suffixes = {
        {"S", ""},    {"ES", ""},    {"IES", "Y"}, {"ED", ""},   {"ED", "E"},  {"D", ""},    {"IED", "Y"}, {"ING", ""},
        {"ING", "E"}, {"ER", ""},    {"ER", "E"},  {"R", ""},    {"IER", "Y"}, {"ERS", ""},  {"RS", ""},   {"EST", ""},
        {"ST", ""},   {"IEST", "Y"}, {"LY", ""},   {"ILY", "Y"}, {"VES", "F"}, {"VES", "FE"}};
    std::vector<std::string> out = {std::string(word)};
    if (auto it = irregular.find(out.front()); it != irregular.end()) out.push_back(it->second);
    for (const auto& [suffix, back] : suffixes) {
        // At least MinWordLength - 1 letters must remain in front of the ending; with a minimum of
        // 3, BED does not lose its ED.
        if (word.size() < suffix.size() + MinWordLength - 1 || !word.ends_with(suffix)) continue;
        std::string stem(word.substr(0, word.size() - suffix.size()));
        // A bare D, R or ST follows a final E only (BAKED, BAKER, LATEST), so CARD is no form of CAR.
        if ((suffix == "D" || suffix == "R" || suffix == "RS" || suffix == "ST") && !stem.ends_with('E')) continue;
        out.push_back(stem + std::string(back));
        // A doubled last consonant (SWIMMING, BIGGER) came from the single one.
        const size_t n = stem.size();
        // The doubled stem stays in the list beside the shortened one, since CALLING comes from
        // CALL and not from CAL.
        if (back.empty() && n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1]))
            out.push_back(stem.substr(0, n - 1));
    }
    std::erase_if(out, [](const std::string& r) { return int(r.size()) < MinWordLength - 1; });
    // Callers look roots up with binary_search, so the result has to leave here sorted.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// One shared root is enough: SKIES yields SKY through the IES pair, and SKY lists itself.
bool WordRules::SameWord(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto ra = Roots(a), rb = Roots(b);
    for (const auto& x : ra)
        if (std::binary_search(rb.begin(), rb.end(), x)) return true;
    return false;
}

// Cuts the title into runs of letters and compares each with the word by roots, so a title with
// "Bees" already says BEE. `word` is expected in upper case, as the parts are raised to it.
bool WordRules::InTitle(std::string_view title, std::string_view word) {
    std::string part;
    // Empties the part on a miss too, so the next run starts afresh. The length test skips the
    // empty parts between neighbouring separators and single letters such as the S of "Baker's".
    auto check = [&] {
        const bool hit = part.size() >= 2 && SameWord(part, word);
        part.clear();
        return hit;
    };
    for (char c : title) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            part.push_back(char(std::toupper(static_cast<unsigned char>(c))));
        } else if (check()) {
            return true;
        }
    }
    // The last run has no separator after it, so it is tested here.
    return check();
}

// Tests both words in both directions, since a line can be read either way: TAR and RATS clash
// because RATS backwards is STAR, which holds TAR.
bool WordRules::ReadInside(std::string_view a, std::string_view b) {
    const std::string rb(b.rbegin(), b.rend());
    return a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos ||
           a.find(rb) != std::string_view::npos || std::string_view(rb).find(a) != std::string_view::npos;
}

// Lists each extra once, however often the board shows it, in the order of the readings rather
// than that of a hash set.
std::vector<std::string> WordRules::ExtrasOn(const BoardLines& board, const std::vector<std::string>& answers) const {
    const std::unordered_set<std::string> answerSet(answers.begin(), answers.end());
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    for (auto& r : board.Readings(_extras, MinWordLength))
        if (!answerSet.contains(r.word) && seen.insert(r.word).second) out.push_back(std::move(r.word));
    return out;
}

// First each answer must be found at one place only, then no blocked word may be readable outside
// the answers. `placed` runs parallel to `answers`, and row and col must be those of the board,
// because they size the cell masks.
std::vector<BoardIssue> WordRules::CheckBoard(const BoardLines& board, int row, int col,
                                              const std::vector<std::string>& answers,
                                              const std::vector<Placement>& placed) const {
    std::vector<BoardIssue> issues;
    std::vector<std::vector<bool>> answerCells;
    for (size_t i = 0; i < answers.size(); ++i) {
        auto found = board.Find(answers[i]);
        if (found.empty()) {
            issues.push_back({BoardIssue::Kind::AnswerMissing, answers[i], {}});
            continue;
        }
        // Without a known placement the first find counts as the answer's home, and any further
        // one is a repeat.
        const Placement home = i < placed.size() ? placed[i] : found.front();
        for (const auto& p : found)
            if (!(p == home)) issues.push_back({BoardIssue::Kind::AnswerRepeats, answers[i], p});
        std::vector<bool> cells(size_t(row) * size_t(col), false);
        for (int c : board.Cells(home)) cells[size_t(c)] = true;
        // A missing answer adds no mask, so answerCells does not line up with `answers` by index;
        // the test below only asks whether some mask fits.
        answerCells.push_back(std::move(cells));
    }
    for (auto& r : board.Readings(_boardBlocked, 1)) {
        const auto cells = board.Cells(r.at);
        // A blocked reading is let through only if one single answer covers all its cells. With an
        // answer on cells 0 to 4, a reading on 1 to 3 passes, while one on 3 to 5 is reported,
        // even if another answer covers cell 5.
        const bool inside = std::any_of(answerCells.begin(), answerCells.end(), [&](const std::vector<bool>& a) {
            return std::all_of(cells.begin(), cells.end(), [&](int c) { return a[size_t(c)]; });
        });
        if (!inside) issues.push_back({BoardIssue::Kind::Blocked, std::move(r.word), r.at});
    }
    return issues;
}

}  // namespace levelgen
