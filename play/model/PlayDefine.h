/*
 * Holds the search directions, sounds, limits, timings and colours that play code shares. All of
 * it is static and constexpr, so no object is needed. PanelData's word search depends on the order
 * of StepList, and ExtraItem takes its bar limit and transform key from here.
 */
#pragma once
// Constants of both play modes.
#include <array>
#include <string_view>

#include "core/sound/AudioIndex.h"
#include "engine/base/Math.h"
#include "play/model/ColorIndex.h"

namespace game {

class PlayDefine {
public:
    // An offset of one cell: x counts columns and y counts rows, so {1, 0} runs along a row.
    struct Step {
        int x;
        int y;
        constexpr bool operator==(const Step&) const = default;
    };
    // The eight directions, in the order the answer search tries them.
    static constexpr std::array<Step, 8> StepList = {
        {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
    // ComboSound wraps with a literal 12, so the length here and that number must change together.
    static constexpr std::array<AudioIndex, 12> ComboSoundList = {
        AudioIndex::Connect1, AudioIndex::Connect2,  AudioIndex::Connect3,  AudioIndex::Connect4,
        AudioIndex::Connect5, AudioIndex::Connect6,  AudioIndex::Connect7,  AudioIndex::Connect8,
        AudioIndex::Connect9, AudioIndex::Connect10, AudioIndex::Connect11, AudioIndex::Connect12};
    static constexpr int MinWordLength = 2;
    // The count at which ExtraItem's progress bar is full.
    static constexpr int MaxExtraCollectCount = 10;
    static constexpr int RewardCount = 10;
    static constexpr int BoxDefaultCapacity = 32;
    static constexpr int LetterDefaultCapacity = 8;
    static constexpr float ShuffleAnimScale = 0.7f;
    static constexpr float ShuffleScaleDuration = 0.275f;
    static constexpr float ShuffleRotateDuration = 0.5f;
    static constexpr ::game::ColorIndex SelectColorIndex = ::game::ColorIndex::Color01;
    static constexpr ::game::ColorIndex CompleteColorIndex = ::game::ColorIndex::Color02;
    static constexpr engine::Color NormalColor{0.15f, 0.15f, 0.15f, 1};
    static constexpr engine::Color FindColor{0.75f, 0.75f, 0.75f, 1};
    static constexpr std::string_view ExtraTransform = "ExtraTransform";

    // The sound of a selection that has reached `count` cells.
    static constexpr AudioIndex ComboSound(int count) {
        // Counts of 1 or less give the first sound, 12 gives the last, and 13 wraps round to the
        // first again.
        return ComboSoundList[size_t((count - 1 > 0 ? count - 1 : 0) % 12)];
    }
};

}  // namespace game
