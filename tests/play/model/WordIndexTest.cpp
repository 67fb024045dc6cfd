#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/model/WordIndex.h"

using game::WordIndex;

TEST(WordIndex, FindsEveryWordAtItsFirstPositionAndNothingElse) {
    // Enough words to grow the table several times; texts of every length the hash reads differently.
    std::vector<std::string> words = {"",     "A", "AB", "ABC", "ABCD", "ABCDEFG", "ABCDEFGH", "ABCDEFGHIJKLMNOPQ",
                                      "árbol"};
    for (int i = 0; i < 200; ++i) words.push_back("WORD" + std::to_string(i));
    WordIndex index;
    for (size_t i = 0; i < words.size(); ++i) ASSERT_TRUE(index.Add(words[i], uint32_t(i))) << words[i];
    EXPECT_EQ(index.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(index.Find(words[i]), i) << words[i];

    // A repeat keeps the first position, as a walk of the list in order finds it.
    EXPECT_FALSE(index.Add("WORD7", 999));
    EXPECT_EQ(index.Find("WORD7"), 7u + 9u);
    for (const char* missing : {"WORD200", "ABCDEFGHI", "abc", "ABD", "árbo", "WORD"})
        EXPECT_EQ(index.Find(missing), WordIndex::NotFound) << missing;

    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find("A"), WordIndex::NotFound);
    EXPECT_TRUE(index.Add("A", 3));
    EXPECT_EQ(index.Find("A"), 3u);
}
