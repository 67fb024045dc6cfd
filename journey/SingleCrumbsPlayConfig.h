#pragma once
// One Crumbs level as its level file holds it, and the content of one such file.
#include <string>
#include <vector>

namespace game {

class SingleCrumbsPlayConfig {
public:
    int index = 0;
    std::string id;
    int row = 0;
    int col = 0;
    std::string letters;
    std::string title;
    std::vector<std::string> answers;
    std::vector<std::string> extras;
    // Answers that start fully shown.
    std::vector<std::string> crumbs;

    // The family of files this record lives in.
    static constexpr const char* FilePrefix = "crumbs";

    // In file order: the reader and the writer both walk this list.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("index", self.index);
        v("id", self.id);
        v("row", self.row);
        v("col", self.col);
        v("letters", self.letters);
        v("title", self.title);
        v("answers", self.answers);
        v("extras", self.extras);
        v("crumbs", self.crumbs);
    }
};

class WholeCrumbsPlayConfig {
public:
    std::vector<SingleCrumbsPlayConfig> levels;
};

}  // namespace game
