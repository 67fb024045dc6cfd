// Our WordNet reader and the stand-in word service's answers: lookup in sense order, case, unknown words,
// inflected forms through the exception lists and suffix rules, and senses marked offensive left out.
#include <gtest/gtest.h>

#include "engine/io/Json.h"
#include "tools/wordservice/WordService.h"

namespace tools {
namespace {

// Each test gets a newly opened reader. A failed ASSERT in SetUp keeps the test body from running,
// so the tests can use the reader without checking it again.
class WordNetReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(reader.Open(WordNetReader::DefaultFolder, &error)) << error;
    }
    WordNetReader reader;
};

TEST_F(WordNetReaderTest, DefinitionsComeInSenseOrderWithTheirPartOfSpeech) {
    auto dog = reader.Definitions("dog");
    ASSERT_FALSE(dog.empty());
    EXPECT_EQ(dog[0],
              "(noun) a member of the genus Canis (probably descended from the common wolf) that has been "
              "domesticated by man since prehistoric times; occurs in many breeds");
    // The limit of 20 replaces the default of six, so that the list reaches past the nouns to the
    // verbs at its end.
    auto shine = reader.Definitions("SHINE", 20);
    ASSERT_GE(shine.size(), 2u);
    EXPECT_TRUE(shine.front().starts_with("(noun) ")) << "nouns first";
    EXPECT_TRUE(shine.back().starts_with("(verb) "));
    EXPECT_LE(reader.Definitions("SHINE").size(), 6u) << "six by default";
    // An example starts with a semicolon, a space and a quote. A semicolon inside the definition
    // itself stays, as in the dog text above.
    for (const auto& d : shine) EXPECT_EQ(d.find("; \""), std::string::npos) << "examples are cut: " << d;
}

TEST_F(WordNetReaderTest, CaseAndFormsFindTheSameWord) {
    // GEESE, MICE and RAN are irregular and cannot be reached by cutting an ending, while DOGS and
    // SPARKS lose an s and GLORIES turns ies into y.
    struct Case {
        const char* word;
        const char* base;
    } cases[] = {
        {"Dog", "dog"},      {"DOGS", "dog"},      {"GEESE", "goose"}, {"MICE", "mouse"},
        {"SPARKS", "spark"}, {"GLORIES", "glory"}, {"RAN", "run"},     {"BIGGEST", "big"},
    };
    for (const Case& c : cases) {
        auto inflected = reader.Definitions(c.word, 100);
        // The high limit matters: with the default of six, a sense of the form could be cut from
        // the base's list and look like a mismatch.
        auto base = reader.Definitions(c.base, 100);
        ASSERT_FALSE(inflected.empty()) << c.word;
        // The form's senses are the base's, of the parts of speech the form belongs to (RAN is a verb only).
        for (const auto& d : inflected)
            EXPECT_NE(std::find(base.begin(), base.end(), d), base.end()) << c.word << ": " << d;
    }
    // A space and an underscore in a compound word mean the same, and the order of the senses must
    // agree too.
    EXPECT_EQ(reader.Definitions("sea horse", 40), reader.Definitions("SEA_HORSE", 40));
}

TEST_F(WordNetReaderTest, UnknownWordsAndOffensiveSensesGiveNothing) {
    // Besides nonsense words this tries an empty string, something shaped like a path and a run of
    // digits: each is just a word that is not found.
    for (const char* unknown : {"", "QZXJW", "DOGGGG", "../data.noun", "00000000"})
        EXPECT_TRUE(reader.Definitions(unknown).empty()) << unknown;
    // Senses WordNet marks as slurs or disparaging do not show; the word's other senses do.
    for (const char* word : {"CHINK", "SPADE", "JAP", "NIGGER", "KIKE"}) {
        for (const auto& d : reader.Definitions(word, 40)) {
            EXPECT_EQ(d.find("offensive"), std::string::npos) << word << ": " << d;
            EXPECT_EQ(d.find("disparaging"), std::string::npos) << word << ": " << d;
        }
    }
    // The loop above would also pass if the whole word were dropped, so this checks that only the
    // marked senses go.
    EXPECT_FALSE(reader.Definitions("SPADE").empty()) << "the garden tool stays";
    // A reader whose Open failed must still answer, with an empty list.
    WordNetReader closed;
    std::string error;
    EXPECT_FALSE(closed.Open("/nonexistent/wordnet", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(closed.Definitions("dog").empty());
}

TEST(WordServiceTest, AnswersOnlyWordsItKnowsAndRefusesBadRequests) {
    WordService service;
    ASSERT_TRUE(service.OpenWordNet(WordNetReader::DefaultFolder, nullptr));
    int status = 0;
    auto reply =
        engine::JsonUtil::ParseBounded(service.AnswerWords(R"({"word_list":["SHINE","QZXJW","RAY"]})", &status));
    ASSERT_TRUE(reply);
    EXPECT_EQ(status, 200);
    EXPECT_EQ((*reply)["status"]["code"], 0);
    // Three words are asked for and QZXJW is left out, so the list holds two entries and total
    // counts the answers, not the words in the request.
    ASSERT_EQ((*reply)["data"]["list"].size(), 2u);
    EXPECT_EQ((*reply)["data"]["list"][0]["word"], "SHINE");
    EXPECT_EQ((*reply)["data"]["total"], 2);
    // An empty body, an array where an object is expected, and a string where the list of words is
    // expected.
    for (const char* bad : {"", "[]", R"({"word_list":"SHINE"})"}) {
        service.AnswerWords(bad, &status);
        EXPECT_EQ(status, 400) << bad;
    }
    bool spoken = false;
    auto wav = WordService::Speak("shine", &spoken);
    // A plain PCM WAV header takes 44 bytes, so anything longer carries samples.
    EXPECT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

}  // namespace
}  // namespace tools
