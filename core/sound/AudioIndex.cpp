/*
 * Converts sound ids to names and back through kAudioIndexNames, where a name's position is its
 * id; Length and None lie outside the table and are matched separately.
 */
#include "core/sound/AudioIndex.h"

#include <string>

namespace game {

std::string ToString(AudioIndex index) {
    int v = static_cast<int>(index);
    if (v >= 0 && v < static_cast<int>(AudioIndex::Length))
        return std::string(kAudioIndexNames[static_cast<size_t>(v)]);
    if (index == AudioIndex::Length) return "Length";
    if (index == AudioIndex::None) return "None";
    // 50 gives "50", which ParseAudioIndex does not read back.
    return std::to_string(v);
}

std::optional<AudioIndex> ParseAudioIndex(std::string_view name) {
    for (size_t i = 0; i < kAudioIndexNames.size(); ++i)
        if (kAudioIndexNames[i] == name) return static_cast<AudioIndex>(i);
    if (name == "Length") return AudioIndex::Length;
    if (name == "None") return AudioIndex::None;
    return std::nullopt;
}

}  // namespace game
