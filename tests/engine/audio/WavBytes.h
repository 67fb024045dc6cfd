/*
 * Writes a 44-byte header and then the samples, with every number stored low byte first, so 8000
 * becomes 40 1F 00 00 in hex.
 */
#pragma once
// Builds small canonical WAV files in memory for the decoder tests.
#include <cstdint>
#include <string>
#include <vector>

namespace wavtest {

inline void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

inline std::string Pcm16(const std::vector<int16_t>& samples, int channels, int rate) {
    std::string s = "RIFF";
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<uint16_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    Put32(s, static_cast<uint32_t>(rate * channels * 2));
    Put16(s, static_cast<uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    return s;
}

}  // namespace wavtest
