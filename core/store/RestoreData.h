#pragma once
// The saved state of the running main level, so an interrupted level resumes where it was left.
#include <string>

#include "core/store/LevelProgress.h"
#include "play/main/SinglePlayConfig.h"

namespace game {

class RestoreData : public LevelProgress<SinglePlayConfig> {
public:
    std::string LanguageCode = "en-US";

    // Keeps Config: the level's description survives a clear.
    RestoreData& ClearStore();
    // A fresh copy of the description; its bonus list is kept only for players in the bonus group.
    void UpdateConfig(const SinglePlayConfig& config, int levelIndex, bool keepBonus = false);

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("LanguageCode", self.LanguageCode);
        ProgressFields(self, v);
    }
};

}  // namespace game
