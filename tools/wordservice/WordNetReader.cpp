/*
 * Looks words up in a WordNet folder and gives back short definitions labelled by part of speech.
 * Open reads the index and exception files of the four parts of speech into maps and leaves the
 * data files open as streams. Definitions lowers the word, lets Lemmas find base forms that the
 * index holds, and has ReadSynset seek to each sense's byte offset; IsMarkedOffensive then drops
 * some senses. A lookup moves the shared streams and fills a cache without any lock here, so
 * callers must not run lookups at the same time.
 */
#include "tools/wordservice/WordNetReader.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace tools {

namespace {

// Both tables are indexed by Pos and must keep that enum's order. This one builds file names, such
// as "index.noun" and "noun.exc".
constexpr const char* kPosName[] = {"noun", "verb", "adj", "adv"};
constexpr const char* kPosLabel[] = {"(noun) ", "(verb) ", "(adjective) ", "(adverb) "};

// Changes ASCII letters only. Spaces become underscores because the index joins the words of a
// phrase that way: "Ice Cream" is looked up as "ice_cream".
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '_';
    }
    return s;
}

// Only the text is lowered, so `word` must be lower case already and hold no space. It matches
// inside longer words too: "vulgar" is found in "vulgarism".
bool Contains(const std::string& text, const char* word) {
    return Lower(text).find(word) != std::string::npos;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == ';')) s.pop_back();
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    return s.substr(start);
}

// The suffix rules of WordNet's own morphology, by part of speech.
const std::vector<std::pair<std::string, std::string>>& Rules(int pos) {
    // The rules only propose forms, and Lemmas keeps those the index knows. "boxes" gives "boxe"
    // by the first rule and "box" by the third; "women" gives "woman".
    static const std::vector<std::pair<std::string, std::string>> noun = {
        {"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
        {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
    static const std::vector<std::pair<std::string, std::string>> verb = {
        {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
    static const std::vector<std::pair<std::string, std::string>> adj = {
        {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
    // Adverbs have no suffix rules, so they are found only as written or through their exception
    // list.
    static const std::vector<std::pair<std::string, std::string>> none;
    switch (pos) {
        case 0:
            return noun;
        case 1:
            return verb;
        case 2:
            return adj;
        default:
            return none;
    }
}

}  // namespace

// The flag goes up only after all four parts of speech have loaded. A failure midway can leave
// some maps filled, but Definitions then answers nothing.
bool WordNetReader::Open(const std::string& folder, std::string* error) {
    _open = false;
    for (int p = 0; p < PosCount; ++p) {
        _index[p].clear();
        _exceptions[p].clear();
        const std::string indexPath = folder + "/index." + kPosName[p];
        std::ifstream index(indexPath);
        if (!index) {
            if (error) *error = "cannot read " + indexPath;
            return false;
        }
        std::string line;
        while (std::getline(index, line)) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            std::istringstream in(line);
            std::string lemma, pos;
            int synsetCount = 0, pointerCount = 0;
            in >> lemma >> pos >> synsetCount >> pointerCount;
            std::string skip;
            // The number of pointer symbols differs from lemma to lemma, so they are stepped over
            // by count to reach the sense counts and the offsets behind them.
            for (int i = 0; i < pointerCount; ++i) in >> skip;
            int senseCount = 0, tagged = 0;
            in >> senseCount >> tagged;
            std::vector<std::string> offsets;
            for (int i = 0; i < synsetCount && in >> skip; ++i) offsets.push_back(skip);
            // A line cut short keeps the offsets read so far; one whose counts cannot be read adds
            // no entry.
            if (!in.fail() || !offsets.empty()) _index[p][lemma] = std::move(offsets);
        }
        // A missing exception file is no error: the loop below does not run, and the suffix rules
        // still apply.
        std::ifstream exc(folder + "/" + kPosName[p] + ".exc");
        while (exc && std::getline(exc, line)) {
            std::istringstream in(line);
            // One inflected form can have several bases, hence the multimap: a line "a b c" stores
            // a → b and a → c.
            std::string inflected, base;
            in >> inflected;
            while (in >> base) _exceptions[p].emplace(inflected, base);
        }
        const std::string dataPath = folder + "/data." + kPosName[p];
        // Binary mode, because the index gives byte offsets and a translated line end would shift
        // them.
        _data[p] = std::make_unique<std::ifstream>(dataPath, std::ios::binary);
        if (!*_data[p]) {
            if (error) *error = "cannot read " + dataPath;
            return false;
        }
    }
    _open = true;
    return true;
}

// Expects a word already passed through Lower. Candidates come in a fixed order, the word itself,
// then its exceptions, then the suffix rules, and Definitions shows senses in that order.
std::vector<std::string> WordNetReader::Lemmas(const std::string& lower, Pos pos) const {
    std::vector<std::string> out;
    auto add = [&](const std::string& lemma) {
        if (_index[pos].contains(lemma) && std::find(out.begin(), out.end(), lemma) == out.end()) out.push_back(lemma);
    };
    add(lower);
    auto [from, to] = _exceptions[pos].equal_range(lower);
    for (auto it = from; it != to; ++it) add(it->second);
    for (const auto& [suffix, ending] : Rules(pos)) {
        // The word must be longer than the suffix, so "s" alone is never cut down to nothing.
        // "baking" proposes both "bake" and "bak".
        if (lower.size() > suffix.size() && lower.ends_with(suffix))
            add(lower.substr(0, lower.size() - suffix.size()) + ending);
    }
    return out;
}

WordNetReader::Synset WordNetReader::ReadSynset(Pos pos, const std::string& offset) {
    Synset s;
    std::ifstream& data = *_data[pos];
    // An earlier read may have left the stream in a failed state, in which the seek would do
    // nothing.
    data.clear();
    data.seekg(std::stoll(offset));
    std::string line;
    // A synset line begins with its own offset, which proves that the seek landed on the right
    // line. Otherwise the result keeps ok = false and the caller skips it.
    if (!std::getline(data, line) || !line.starts_with(offset)) return s;
    const auto bar = line.find(" | ");
    std::istringstream in(line.substr(0, bar));
    std::string skip, hexCount;
    in >> skip >> skip >> skip >> hexCount;
    // The word count is hexadecimal, "0a" being ten words, while the pointer count further on is
    // decimal.
    const int wordCount = static_cast<int>(std::strtol(hexCount.c_str(), nullptr, 16));
    for (int i = 0; i < wordCount; ++i) {
        std::string word, lexId;
        in >> word >> lexId;
        s.words.push_back(word);
    }
    int pointerCount = 0;
    in >> pointerCount;
    for (int i = 0; i < pointerCount; ++i) {
        std::string symbol, target, targetPos, sourceTarget;
        in >> symbol >> target >> targetPos >> sourceTarget;
        // Only noun targets are kept, since IsMarkedOffensive looks them up in the noun data file.
        if (symbol == ";u" && targetPos == "n") s.usageTargets.push_back(target);
    }
    if (bar != std::string::npos) {
        std::string gloss = line.substr(bar + 3);
        // The definition only: the quoted examples follow it.
        const auto example = gloss.find("; \"");
        if (example != std::string::npos) gloss.resize(example);
        // A gloss that starts with a quotation has no definition in front of it. It is emptied,
        // and Definitions passes over the sense.
        if (!gloss.empty() && gloss[0] == '"') gloss.clear();
        s.gloss = Trim(gloss);
    }
    s.ok = !in.bad();
    return s;
}

bool WordNetReader::IsMarkedOffensive(const Synset& synset) {
    static const char* const kGlossMarks[] = {"vulgar", "obscene", "offensive", "slur", "derogatory", "disparaging"};
    for (const char* mark : kGlossMarks)
        if (Contains(synset.gloss, mark)) return true;
    static const std::set<std::string> kDomains = {"disparagement", "ethnic_slur", "obscenity", "vulgarism",
                                                   "profanity",     "smut",        "dirty_word"};
    for (const std::string& target : synset.usageTargets) {
        auto known = _offensiveDomain.find(target);
        // Many senses can share a usage domain, so the verdict is kept by offset and each domain
        // is read once. Reading it moves the noun stream, which does no harm: the synset being
        // judged is already a full copy.
        if (known == _offensiveDomain.end()) {
            Synset domain = ReadSynset(Noun, target);
            bool offensive = false;
            for (const auto& w : domain.words) offensive = offensive || kDomains.contains(Lower(w));
            known = _offensiveDomain.emplace(target, offensive).first;
        }
        if (known->second) return true;
    }
    return false;
}

std::vector<std::string> WordNetReader::Definitions(const std::string& word, size_t maxSenses) {
    std::vector<std::string> out;
    if (!_open || word.empty()) return out;
    const std::string lower = Lower(word);
    std::set<std::string> seen;
    for (int p = 0; p < PosCount && out.size() < maxSenses; ++p) {
        for (const std::string& lemma : Lemmas(lower, static_cast<Pos>(p))) {
            for (const std::string& offset : _index[p].at(lemma)) {
                if (out.size() >= maxSenses) break;
                // Two lemmas can lead to the same synset, which is shown once. The part of speech
                // belongs to the key because offsets count from the start of separate files.
                if (!seen.insert(std::to_string(p) + offset).second) continue;
                Synset s = ReadSynset(static_cast<Pos>(p), offset);
                // Skipped senses do not count towards `maxSenses`; later ones take their place.
                if (!s.ok || s.gloss.empty() || IsMarkedOffensive(s)) continue;
                out.push_back(kPosLabel[p] + s.gloss);
            }
        }
    }
    return out;
}

}  // namespace tools
