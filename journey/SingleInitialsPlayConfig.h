#pragma once
// One Initials level as its level file holds it, and the content of one such file.
#include <string>
#include <vector>

namespace game {

class SingleInitialsPlayConfig {
public:
    int index = 0;
    std::string id;
    int row = 0;
    int col = 0;
    std::string letters;
    std::string title;
    // An InitialsCondition value; carried, read by no rule.
    int condition = 0;
    // Answers the player must find.
    int count = 0;
    // The letters the tip line names.
    std::string target;
    std::vector<std::string> answers;
    std::vector<std::string> extras;

    static constexpr const char* FilePrefix = "initials";

    // In file order: condition, count and target sit between the title and the answers.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("index", self.index);
        v("id", self.id);
        v("row", self.row);
        v("col", self.col);
        v("letters", self.letters);
        v("title", self.title);
        v("condition", self.condition);
        v("count", self.count);
        v("target", self.target);
        v("answers", self.answers);
        v("extras", self.extras);
    }
};

class WholeInitialsPlayConfig {
public:
    std::vector<SingleInitialsPlayConfig> levels;
};

}  // namespace game
