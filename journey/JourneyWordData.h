#pragma once
// A journey answer word: hidden but for its first letter (or shown whole when it starts as a crumb or is
// hinted), revealed letter by letter by the crumbs of other finds. Pooled.
#include <string>
#include <vector>

#include "journey/JourneyBoxData.h"
#include "play/model/BaseWordData.h"

namespace game {

class JourneyWordData : public BaseWordData {
public:
    bool IsChrysalis() const { return WordType == ::game::WordType::Chrysalis; }
    JourneyBoxData* Box(size_t i) const { return static_cast<JourneyBoxData*>(BoxList[i]); }

    // Box 0 shown, the others hidden.
    void Init(std::vector<BaseData*> boxList, const std::string& word) override;
    // A hint shows the whole word.
    void SetHint(bool hint, int colorIndex) override;
    // A found word hides nothing any more.
    void DoFind(bool find, int colorIndex, bool isRestore) override;
    // Journey words carry no coins.
    void DoBeforeFind(bool /*isRestore*/) override {}

    // Every box hidden (true) or shown (false).
    void InitCrumbs(bool isUnderLine);
    // Reveals one box; the word stays hidden while any box is.
    void UpdateCrumbs(JourneyBoxData& box);
    // True: the last box carries the chrysalis. False: back to a plain answer.
    void InitChrysalis(bool isChrysalis);
    void ResetNone();
};

}  // namespace game
