#pragma once
// One journey level of either kind, as every journey screen sees it; a copy is saved with the level.
#include <string>
#include <vector>

#include "journey/JourneyType.h"

namespace game {

class SingleCrumbsPlayConfig;
class SingleInitialsPlayConfig;

class SingleJourneyConfig {
public:
    JourneyType journeyType = JourneyType::Crumbs;
    int index = 0;
    std::string id;
    int row = 0;
    int col = 0;
    std::string letters;
    std::string title;
    int count = 0;
    std::string target;
    InitialsCondition condition = InitialsCondition::None;
    std::vector<std::string> answers;
    std::vector<std::string> extras;
    std::vector<std::string> crumbs;

    // Cell ids are row * 100 + column and crumb ids word * 100 + letter, so neither reaches 100.
    static constexpr int MaxCol = 100;
    static constexpr int MaxWordLength = 100;

    // Every answer must be found; nothing is named in a tip line.
    static SingleJourneyConfig FromCrumbs(const SingleCrumbsPlayConfig& record);
    // Starts with no crumbs.
    static SingleJourneyConfig FromInitials(const SingleInitialsPlayConfig& record);

    void CopyToConfig(SingleJourneyConfig& other) const { other = *this; }

    // Level descriptions come from files and saves: a record is usable only when it can build a board and be
    // finished. A known kind; 0 < col < 100, row > 0, letters of exactly row * col UTF-16 code units; at least one
    // answer, none repeated, each of 2 to 99 letters; 1 <= count <= answers.
    bool IsValid(std::string* why = nullptr) const;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("journeyType", self.journeyType);
        v("index", self.index);
        v("id", self.id);
        v("row", self.row);
        v("col", self.col);
        v("letters", self.letters);
        v("title", self.title);
        v("count", self.count);
        v("target", self.target);
        v("condition", self.condition);
        v("answers", self.answers);
        v("extras", self.extras);
        v("crumbs", self.crumbs);
    }
};

}  // namespace game
