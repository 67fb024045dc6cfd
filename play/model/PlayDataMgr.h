#pragma once
// The base of the data managers that run a level (main levels, journey). Code that works in either mode
// (props, side bar, dictionary, panel views) acts on the running level only through these operations.
#include <optional>
#include <string>
#include <vector>

#include "core/store/PropsType.h"
#include "engine/loop/Random.h"
#include "play/model/ColorData.h"
#include "play/model/PanelData.h"

namespace game {

class PlayDataMgr {
public:
    ::game::PanelData PanelData;
    ::game::ColorData ColorData;

    // What every running level keeps in memory alike.
    // True while no level of the mode runs: at start-up, and from a level's last answer to the next level.
    bool IsGameEnd = true;
    bool IsRestore = false;
    bool NeedRefreshView = false;
    bool NeedRefreshActivityView = false;
    int ComboCountSinceLastPuppyFeedback = 3;

    // A Firework marks at most this many words.
    static constexpr int FireworkWordCount = 4;

    PlayDataMgr() = default;
    virtual ~PlayDataMgr() = default;
    PlayDataMgr(const PlayDataMgr&) = delete;
    PlayDataMgr& operator=(const PlayDataMgr&) = delete;

    // Counts one use of the prop in the running level's restore record (Shuffle, Hint, Firework).
    virtual void UpdatePropsRecord(PropsType propsType) = 0;
    // Answer count + found extra words - entries of the found-words list.
    virtual int CurRemainAnswers() = 0;
    // One unfound, unhinted answer, hinted in the next colour set and recorded; none when nothing is left.
    virtual std::optional<std::string> UpdateHintBoxData() = 0;
    // Up to FireworkWordCount unfound, unhinted answers, each hinted in its own colour set and recorded.
    virtual std::vector<std::string> UpdateFireworkWord() = 0;
    // Words found in the running level, answers and extras, in finding order.
    virtual const std::vector<std::string>& GetFinishWord() { return _finishWords; }
    void ClearFinishWords() { _finishWords.clear(); }
    // Whether a level is built on the panel (a level without a readable description is not).
    bool HasLevel() const { return _hasLevel; }
    void UpdateGameEnd(bool end) { IsGameEnd = end; }
    void UpdateNeedRefreshView(bool need) { NeedRefreshView = need; }
    void UpdateNeedRefreshActivityView(bool need) { NeedRefreshActivityView = need; }
    void SetComboCountSinceLastPuppyFeedback(int count) { ComboCountSinceLastPuppyFeedback = count; }
    // The random source of the hint, firework, reveal and chrysalis picks (tests pass a seeded one).
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Shared(); }
    // The running level's answers followed by its extra words.
    virtual const std::vector<std::string>& GetAllWords() = 0;
    // Colour-set id of a hinted answer whose first letter lies on the cell; -1 when none starts there.
    virtual int GetHintColorIndex(int id) = 0;

protected:
    engine::Random& Rand() { return *_random; }

    std::vector<std::string> _finishWords;
    engine::Random* _random = &engine::Random::Shared();
    bool _hasLevel = false;

    // The firework cut: while more than `keep` remain, a uniformly random entry is overwritten by the last
    // and the last dropped. Order of the survivors follows from that, as both modes rely on.
    template <class T>
    static void CutFireworkCandidates(std::vector<T>& candidates, engine::Random& random,
                                      int keep = FireworkWordCount) {
        while (static_cast<int>(candidates.size()) > keep && keep >= 0) {
            const int i = random.Range(0, static_cast<int>(candidates.size()));
            candidates[size_t(i)] = candidates.back();
            candidates.pop_back();
        }
    }
};

}  // namespace game
