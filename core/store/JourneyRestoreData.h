#pragma once
// The saved state of the journey level in play: the progress both modes keep, plus the words the answer
// area lists and the Crumbs letters revealed.
#include <string>
#include <vector>

#include "core/store/LevelProgress.h"
#include "journey/SingleJourneyConfig.h"

namespace game {

class JourneyRestoreData : public LevelProgress<SingleJourneyConfig> {
public:
    // Words shown in the answer area, in the order they were first found or hinted, no repeats.
    std::vector<std::string> ShowOrder;
    // Revealed Crumbs letters: word position in the answer list * 100 + letter position.
    std::vector<int> CrumbsBoxId;

    // Keeps Config.
    JourneyRestoreData& ClearStore();
    void UpdateConfig(const SingleJourneyConfig& config, int levelIndex);
    // Found and hinted words are listed in the answer area too.
    void AddAnswer(const RestoreWordData& record);
    void AddHint(const RestoreWordData& record);
    // Appends unless already shown.
    void AddShowWord(const std::string& word);
    void AddCrumbsBoxId(int id) { CrumbsBoxId.push_back(id); }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        ProgressFields(self, v);
        v("ShowOrder", self.ShowOrder);
        v("CrumbsBoxId", self.CrumbsBoxId);
    }
};

}  // namespace game
