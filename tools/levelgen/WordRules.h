#pragma once
// The word rules every generated board follows, shared by the level generators: the theme lists, the
// blocklist with its inflected forms, the common words that count as extras, American spelling, and the
// board checks (each answer reads once; no blocked word reads anywhere except wholly inside an answer).
// Everything comes from the curated files of assets/Levels, so a build needs no other word source.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/levelgen/BoardLines.h"
#include "tools/levelgen/Trie.h"

namespace levelgen {

struct Theme {
    std::string title;
    std::vector<std::string> words;  // upper case, shortest first
    // Beside each word, made once for the generator's picks: its Roots, and whether it is a title word.
    std::vector<std::vector<std::string>> roots;
    std::vector<bool> inTitle;
};

// Something wrong on a board: an answer that does not read exactly once, or a blocked word read outside
// the answers. `at` is the offending reading (for a missing answer, empty).
struct BoardIssue {
    enum class Kind { AnswerMissing, AnswerRepeats, Blocked } kind;
    std::string word;
    Placement at;
};

class WordRules {
public:
    static constexpr int MinWordLength = 3;
    static constexpr int MaxWordLength = 10;
    static constexpr int MinThemeWords = 15;
    // Unfit words this long never read in the filler either; shorter ones (SIN, WAR) are too easily met.
    static constexpr int MinUnfitOnBoard = 4;

    // levelsDir holds themes.txt, words.txt, blocklist.txt, not-answers.txt, uk-spellings.txt and
    // obscure.txt. A theme word that breaks a rule fails the load: the committed lists must be clean.
    static std::optional<WordRules> Load(const std::string& levelsDir, std::string* error);

    const std::vector<Theme>& Themes() const { return _themes; }
    const Theme* ThemeByTitle(std::string_view title) const;
    bool InTheme(const Theme& theme, std::string_view word) const;

    // Why a word may not be an answer or an extra; empty when it may.
    std::string AnswerProblem(std::string_view word) const;
    std::string ExtraProblem(std::string_view word) const;
    // A blocklist entry or one of its inflected forms (BUTTS, PEED, RAPING).
    bool IsBlockedForm(std::string_view word) const { return _blockedForms.contains(std::string(word)); }

    // Every blocked form, and every unfit word of four letters or more with its plain forms, for reading
    // boards: matched wherever it reads.
    const Trie& BoardBlocked() const { return _boardBlocked; }
    // Every word a player could fairly try on a board: the common and theme words, and the refused ones
    // (blocked, unfit, British, obscure). A tip that names a letter must count each of them or not show it.
    const Trie& Findable() const { return _findable; }
    // The words accepted as extras.
    const Trie& Extras() const { return _extras; }
    const std::vector<std::string>& BlockedEntries() const { return _entries; }

    // The board checks. `placed` holds where each answer was put (the generator knows); when it is empty
    // the first reading of each answer is its place.
    std::vector<BoardIssue> CheckBoard(const BoardLines& board, int row, int col,
                                       const std::vector<std::string>& answers,
                                       const std::vector<Placement>& placed = {}) const;

    // Whether one word reads inside the other, either way: two such answers would read more than once.
    static bool ReadInside(std::string_view a, std::string_view b);
    // The extra words a board holds: every reading of an extra word that is not an answer, once each, in
    // the game's reading order.
    std::vector<std::string> ExtrasOn(const BoardLines& board, const std::vector<std::string>& answers) const;

    // The forms a blocklist entry blocks; `whole` entries take the plain inflections only.
    static std::vector<std::string> Forms(const std::string& base, bool whole);

    // The words a word may be a form of (SKIES -> SKY, DANCING and DANCER -> DANCE, MICE -> MOUSE), itself
    // included. Guesses from the spelling, so it errs towards seeing one word where there are two.
    static std::vector<std::string> Roots(std::string_view word);
    // Whether two words are forms of one word (SKY and SKIES, DANCES and DANCER).
    static bool SameWord(std::string_view a, std::string_view b);
    // Whether a word is a form of a word of the title ("Dances" holds DANCER, "Rooms of the House" HOUSE).
    static bool InTitle(std::string_view title, std::string_view word);

private:
    std::vector<Theme> _themes;
    std::unordered_map<std::string, size_t> _themeIndex;
    std::vector<std::unordered_set<std::string>> _themeSets;
    std::vector<std::string> _entries;
    std::unordered_set<std::string> _blockedForms;
    Trie _boardBlocked;
    Trie _insideBlocked;  // forms of the plain entries: refused inside extras too
    std::unordered_set<std::string> _common, _themed, _unfit, _british, _obscure;
    Trie _extras;
    Trie _findable;
};

}  // namespace levelgen
