#pragma once
// Our reader of the WordNet 3.0 database files (Debian's wordnet-base: index.*, data.*, *.exc): the
// definitions of a word in WordNet's sense order, nouns first, then verbs, adjectives and adverbs. Inflected
// forms are found through the exception lists and the usual suffix rules (GEESE → goose, SHINES → shine).
// Senses WordNet marks as disparaging, slurs, obscene or vulgar are left out.
#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tools {

class WordNetReader {
public:
    static constexpr const char* DefaultFolder = "/usr/share/wordnet";

    // False, with the reason, when the folder lacks a database file.
    bool Open(const std::string& folder, std::string* error);
    bool IsOpen() const { return _open; }

    // The word's definitions ("(noun) a member of the genus Canis ..."), at most `maxSenses`; none for a word
    // WordNet does not know. Case is ignored; spaces and underscores are the same.
    std::vector<std::string> Definitions(const std::string& word, size_t maxSenses = 6);

private:
    enum Pos { Noun = 0, Verb, Adj, Adv, PosCount };
    struct Synset {
        std::vector<std::string> words;
        std::vector<std::string> usageTargets;  // offsets of ";u" usage-domain pointers (nouns)
        std::string gloss;
        bool ok = false;
    };

    std::vector<std::string> Lemmas(const std::string& lower, Pos pos) const;
    Synset ReadSynset(Pos pos, const std::string& offset);
    bool IsMarkedOffensive(const Synset& synset);

    bool _open = false;
    std::array<std::map<std::string, std::vector<std::string>>, PosCount> _index;
    std::array<std::multimap<std::string, std::string>, PosCount> _exceptions;
    std::array<std::unique_ptr<std::ifstream>, PosCount> _data;
    std::map<std::string, bool> _offensiveDomain;  // noun offset → whether that usage domain is offensive
};

}  // namespace tools
