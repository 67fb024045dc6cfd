#pragma once
// The game's sounds and music, made from soft sines and bell partials. Everything is computed from fixed
// numbers and a seeded generator, so the same build makes the same bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace soundsynth {

struct Clip {
    int rate = 44100;
    bool loop = false;           // music: the end joins the start
    std::vector<float> samples;  // mono, [-1, 1]
};

// Every sound the synthesiser can make, by name.
const std::vector<std::string>& Names();
bool IsMusic(std::string_view name);
// False for an unknown name.
bool Make(std::string_view name, Clip* out);

// 16-bit PCM mono WAV bytes.
std::string ToWav(const Clip& clip);

}  // namespace soundsynth
