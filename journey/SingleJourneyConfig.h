#pragma once
// One journey level of either kind, as every journey screen sees it; a copy is saved with the level.
#include <string>
#include <vector>

#include "journey/JourneyType.h"

namespace game {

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

    void CopyToConfig(SingleJourneyConfig& other) const { other = *this; }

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
