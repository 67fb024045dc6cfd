#pragma once
// Repeating-key XOR of bytes: scrambles and unscrambles the level files. The key index follows the
// position in the whole array, so a range scrambles exactly as the whole-array form does there.
// Scrambling twice with the same key gives the input back.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace game {

class EncryptionUtils {
public:
    using Bytes = std::vector<uint8_t>;

    // In place over the whole array. Null bytes do nothing; a null or empty key logs and changes nothing.
    static void GetSelfXorBytes(Bytes* bytes, const Bytes* code);
    static void GetSelfXorBytes(Bytes* bytes, int startIndex, int length, const Bytes* code);
    static void GetSelfXorBytes(std::span<uint8_t> bytes, std::span<const uint8_t> code);
    static void GetSelfXorBytes(std::span<uint8_t> bytes, int startIndex, int length, std::span<const uint8_t> code);

    // A scrambled copy; null bytes give none.
    static std::optional<Bytes> GetXorBytes(const Bytes* bytes, const Bytes* code);
    static std::optional<Bytes> GetXorBytes(const Bytes* bytes, int startIndex, int length, const Bytes* code);

    // The key of the level files and the dictionary index: the bytes of the build setting "CodeKeyStr".
    static Bytes GetCodeKey();
    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
};

}  // namespace game
