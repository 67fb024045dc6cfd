#pragma once
// The answer words and boxes of the running journey level: which hidden letters a find reveals, and which
// words a Hint or a Firework may mark.
#include <string>
#include <vector>

#include "engine/loop/Random.h"
#include "journey/JourneyType.h"
#include "journey/JourneyWordData.h"
#include "play/model/WordDic.h"

namespace game {

class SingleJourneyConfig;

class JourneyGridData {
public:
    using WordDataDic = WordDic<JourneyWordData>;

    JourneyGridData() { _wordStringOrder.reserve(8); }
    ~JourneyGridData() { Cleanup(); }
    JourneyGridData(const JourneyGridData&) = delete;
    JourneyGridData& operator=(const JourneyGridData&) = delete;

    // Builds the words of a checked record (its answers are unique). The view order starts as the sorted
    // answers until the answer area gives its rows.
    void Init(const SingleJourneyConfig& config);
    // Boxes and words go back to the pool.
    void Cleanup();
    void InitAnswer(const std::vector<std::string>& answers);
    void InitCrumbs(const std::vector<std::string>& crumbs);
    // The words of the answer area's rows, row by row; none given: the sorted answers.
    void UpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder);

    // One hidden, itemless box per letter of the found word, looked for over the view order's unfound answers
    // (rows that are not answers, such as the tip line, are skipped); two random hidden boxes when none match.
    std::vector<JourneyBoxData*> GetViewOrderUnderlineBox(const std::string& targetWord, engine::Random& random) const;
    // Adds up to `count` random hidden, itemless boxes of unfound words to `boxData`.
    std::vector<JourneyBoxData*>& GetRandomUnderLineBoxData(int count, std::vector<JourneyBoxData*>& boxData,
                                                            engine::Random& random) const;
    // Unfound, unhinted answers in list order, cut to count - (found or hinted).
    std::vector<JourneyWordData*>& GetNoHintNoFindWordData(std::vector<JourneyWordData*>& wordDataList) const;
    std::vector<std::string>& GetNoHintNoFindWordString(std::vector<std::string>& wordDataList) const;
    // The answer at that position of the level's answer list; none outside it.
    JourneyWordData* GetWordDataByIndex(int index) const;

    const std::vector<std::string>& GetWordStringOrder() const { return _wordStringOrder; }
    const WordDataDic& GetWordDataDic() const { return _wordDic; }
    const std::vector<std::string>& GetViewOrder() const { return _viewOrder; }
    JourneyType GetJourneyType() const { return _journeyType; }
    int NeedFinishCount() const { return _needFinishCount; }

private:
    std::vector<std::string> _wordStringOrder;
    WordDataDic _wordDic;
    std::vector<JourneyWordData*> _wordList;  // by answer-list position
    std::vector<std::string> _viewOrder;
    JourneyType _journeyType = JourneyType::Crumbs;
    int _needFinishCount = 0;
};

}  // namespace game
