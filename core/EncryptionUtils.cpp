/*
 * XORs byte arrays with a repeating key, in place or on a copy. The vector and span forms end in
 * the same two steps: CheckRange refuses a bad key or range with a log line, then XorRange changes
 * the bytes. Nothing is changed before the checks have passed.
 */
#include "core/EncryptionUtils.h"

#include "core/GameSettings.h"
#include "engine/base/Log.h"

namespace game {
namespace {

// The checks of the range form; false (with the engine log told) leaves the bytes as they are.
bool CheckRange(size_t size, int startIndex, int length, const uint8_t* code, size_t codeLength) {
    // The pointer is tested before the length, so a null key and an empty key log different
    // messages.
    if (!code) {
        engine::Log::Error("Code is invalid.");
        return false;
    }
    if (codeLength == 0) {
        engine::Log::Error("Code length is invalid.");
        return false;
    }
    // Negative values are ruled out first, since the casts would turn them into huge numbers.
    // Adding in 64 bits keeps two large ints from overflowing.
    if (startIndex < 0 || length < 0 || static_cast<uint64_t>(startIndex) + static_cast<uint64_t>(length) > size) {
        engine::Log::Error("Start index or length is invalid.");
        return false;
    }
    return true;
}

void XorRange(uint8_t* bytes, size_t startIndex, size_t length, const uint8_t* code, size_t codeLength) {
    // The key index comes from p, not from the distance to startIndex: with a 3-byte key and
    // startIndex 4, the first byte uses code[1].
    for (size_t p = startIndex, end = startIndex + length; p < end; ++p) bytes[p] ^= code[p % codeLength];
}

// A non-null pointer for an empty key, so that "empty" and "null" stay apart.
const uint8_t* KeyData(const EncryptionUtils::Bytes& code) {
    static const uint8_t kNone = 0;
    return code.empty() ? &kNone : code.data();
}

}  // namespace

void EncryptionUtils::GetSelfXorBytes(Bytes* bytes, const Bytes* code) {
    if (!bytes) return;
    GetSelfXorBytes(bytes, 0, static_cast<int>(bytes->size()), code);
}

void EncryptionUtils::GetSelfXorBytes(Bytes* bytes, int startIndex, int length, const Bytes* code) {
    if (!bytes) return;
    // A null key goes on as a null pointer with length 0, and CheckRange reports it.
    const uint8_t* key = code ? KeyData(*code) : nullptr;
    const size_t keyLength = code ? code->size() : 0;
    if (!CheckRange(bytes->size(), startIndex, length, key, keyLength)) return;
    XorRange(bytes->data(), static_cast<size_t>(startIndex), static_cast<size_t>(length), key, keyLength);
}

void EncryptionUtils::GetSelfXorBytes(std::span<uint8_t> bytes, std::span<const uint8_t> code) {
    // The range form takes int, so a larger size has to be refused before the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        engine::Log::Error("Start index or length is invalid.");
        return;
    }
    GetSelfXorBytes(bytes, 0, static_cast<int>(bytes.size()), code);
}

void EncryptionUtils::GetSelfXorBytes(std::span<uint8_t> bytes, int startIndex, int length,
                                      std::span<const uint8_t> code) {
    // An empty span may carry a null data pointer; the static byte makes it count as an empty key
    // rather than a null one.
    static const uint8_t kNone = 0;
    const uint8_t* key = code.empty() ? &kNone : code.data();
    if (!CheckRange(bytes.size(), startIndex, length, key, code.size())) return;
    XorRange(bytes.data(), static_cast<size_t>(startIndex), static_cast<size_t>(length), key, code.size());
}

std::optional<EncryptionUtils::Bytes> EncryptionUtils::GetXorBytes(const Bytes* bytes, const Bytes* code) {
    if (!bytes) return std::nullopt;
    Bytes copy = *bytes;
    // If the key is refused, the copy comes back unchanged, so a returned value does not prove
    // that anything was scrambled.
    GetSelfXorBytes(&copy, code);
    return copy;
}

std::optional<EncryptionUtils::Bytes> EncryptionUtils::GetXorBytes(const Bytes* bytes, int startIndex, int length,
                                                                   const Bytes* code) {
    if (!bytes) return std::nullopt;
    // The whole array is copied, so the bytes outside the range are in the result as they were.
    Bytes copy = *bytes;
    GetSelfXorBytes(&copy, startIndex, length, code);
    return copy;
}

EncryptionUtils::Bytes EncryptionUtils::GetCodeKey() {
    // The characters of the setting become key bytes one for one, with no decoding.
    return ToBytes(GameSettings::GetString("CodeKeyStr"));
}

}  // namespace game
