/*
 * Holds main-mode progress: the level reached, word and answer lists, guide flags and the nested
 * record of the running level. Fields hands the members to a visitor under their stored names, and
 * the nested record goes through as one value. Reset differs from the member initializers in
 * ComboIndex, Version, LevelWord and the nested language code, so which default a missing value
 * gets depends on whether the section was constructed or reset.
 */
#pragma once
// Main level progress.
#include <optional>
#include <string>
#include <vector>

#include "core/store/IStoreData.h"
#include "core/store/RestoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class PlayData : public IStoreData {
public:
    int LevelIndex = 1;
    // -1 means no combo; a section read without it starts at 0.
    int ComboIndex = 0;
    int Version = 0;
    std::optional<std::string> LevelWord;
    // Starts at -1 both here and in Reset, which keeps it distinct from a real count of 0.
    int AnswerCount = -1;
    std::vector<std::string> AnswerProgress;
    std::vector<std::string> ExtraProgress;
    std::vector<int> PropsFindWord;
    std::vector<int> PlaneWord;
    std::vector<int> DynamicInfo;
    ::game::RestoreData RestoreData;
    bool HasShowShuffleGuide = false;
    bool HasShowHintGuide = false;
    bool HasShowFireworkGuide = false;
    bool HasShowNewbieLast = false;
    int TodayLevelCount = 0;
    engine::DateTime TimeOfLastSessionForPuppy = engine::DateTime::MinValue();

    void Reset() {
        LevelIndex = 1;
        ComboIndex = -1;
        // A reset section carries 1, while one that was only constructed keeps 0.
        Version = 1;
        // After a reset the optional holds a value, so has_value() is true; a constructed section
        // leaves it absent.
        LevelWord = std::string();
        AnswerCount = -1;
        AnswerProgress.clear();
        ExtraProgress.clear();
        PropsFindWord.clear();
        PlaneWord.clear();
        DynamicInfo.clear();
        RestoreData.ClearStore();
        HasShowShuffleGuide = false;
        HasShowHintGuide = false;
        HasShowFireworkGuide = false;
        HasShowNewbieLast = false;
        TodayLevelCount = 0;
        TimeOfLastSessionForPuppy = engine::DateTime::MinValue();
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("LevelIndex", self.LevelIndex);
        v("ComboIndex", self.ComboIndex);
        v("Version", self.Version);
        v("LevelWord", self.LevelWord);
        v("AnswerCount", self.AnswerCount);
        v("AnswerProgress", self.AnswerProgress);
        v("ExtraProgress", self.ExtraProgress);
        v("PropsFindWord", self.PropsFindWord);
        v("PlaneWord", self.PlaneWord);
        v("DynamicInfo", self.DynamicInfo);
        // The nested record has its own LevelIndex, AnswerProgress and ExtraProgress, and its
        // AnswerProgress holds word records instead of plain strings. Keeping it under one name
        // stops those from clashing with the members above.
        v("RestoreData", self.RestoreData);
        v("HasShowShuffleGuide", self.HasShowShuffleGuide);
        v("HasShowHintGuide", self.HasShowHintGuide);
        v("HasShowFireworkGuide", self.HasShowFireworkGuide);
        v("HasShowNewbieLast", self.HasShowNewbieLast);
        v("TodayLevelCount", self.TodayLevelCount);
        v("TimeOfLastSessionForPuppy", self.TimeOfLastSessionForPuppy);
    }
};

}  // namespace game
