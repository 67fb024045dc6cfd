#include "core/store/StoreFile.h"

#include <utf8cpp/utf8.h>

#include <cstring>
#include <filesystem>

#include "core/D.h"
#include "core/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace game {
namespace {

// Damaged slots kept beside the others; past this many the oldest names are reused.
constexpr int kMaxKeptAside = 20;

// The length of the run of ASCII bytes at the start of [p, p + n), eight bytes at a time.
size_t AsciiRun(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; n - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// XORs `n` ASCII bytes with the key from unit `k` on, a whole key at a time (a loop the compiler widens);
// returns the key unit after them. An ASCII byte is one UTF-16 unit and stays ASCII: key units are below 0x80.
size_t XorAsciiRun(unsigned char* p, size_t n, const std::vector<uint8_t>& key, size_t k) {
    const size_t keySize = key.size();
    const uint8_t* keyUnits = key.data();
    for (; n > 0 && k != 0; --n, ++p) {
        *p = static_cast<unsigned char>(*p ^ keyUnits[k]);
        if (++k == keySize) k = 0;
    }
    if (n == 0) return k;
    for (; n >= keySize; n -= keySize, p += keySize)
        for (size_t j = 0; j < keySize; ++j) p[j] = static_cast<unsigned char>(p[j] ^ keyUnits[j]);
    for (size_t j = 0; j < n; ++j) p[j] = static_cast<unsigned char>(p[j] ^ keyUnits[j]);
    return n;
}

}  // namespace

StoreFile::StoreFile(const std::string& fileName, const std::string& secret) {
    std::string folder = engine::Paths::Join(engine::Paths::PersistentDataPath(), StoreKey);
    if (!engine::Files::EnsureDirectory(folder)) D::Error("[StoreFile] Cannot create the save folder {0}", folder);
    // Key units must stay below 0x80 so that scrambling never turns a character into a surrogate.
    for (char16_t unit : engine::utf16::FromUtf8(secret)) _secret.push_back(static_cast<uint8_t>(unit & 0x7F));
    if (!secret.empty()) _secretId = SecretId(secret);
    _storePathA = folder + PrefixA + fileName;
    _storePathB = folder + PrefixB + fileName;
    _flagKey = std::string(StoreKey) + fileName;
    _isStoreA = engine::PrefStore::Shared().GetInt(_flagKey, 0) == 0;
}

StoreFile::SlotRead StoreFile::ReadSlot(const std::string& path) const {
    SlotRead read;
    if (!engine::Files::Exists(path)) return read;
    auto bytes = engine::Files::ReadAll(path, MaxFileBytes);
    if (!bytes) {
        read.state = SlotRead::State::Unreadable;
        auto size = engine::Files::Size(path);
        read.error = size && *size > MaxFileBytes ? "larger than " + std::to_string(MaxFileBytes) + " bytes"
                                                  : std::string("cannot be read");
        return read;
    }
    Scramble(*bytes);
    read.state = SlotRead::State::Read;
    read.text = std::move(*bytes);
    return read;
}

std::optional<std::string> StoreFile::Load() const {
    SlotRead read = ReadLatest();
    if (read.state == SlotRead::State::Unreadable)
        D::Error("[StoreFile] Cannot read {0}: {1}", LatestPath(), read.error);
    if (read.state != SlotRead::State::Read) return std::nullopt;
    return std::move(read.text);
}

std::optional<std::string> StoreFile::LoadPrevious() const {
    SlotRead read = ReadPrevious();
    if (read.state != SlotRead::State::Read) return std::nullopt;
    return std::move(read.text);
}

void StoreFile::KeepPrevious() {
    _isStoreA = !_isStoreA;
}

std::optional<std::string> StoreFile::KeepAside(const std::string& slotPath) const {
    auto kept = engine::Files::KeepAside(slotPath);
    if (!kept) D::Error("[StoreFile] Cannot move the unreadable save {0} aside", slotPath);
    return kept;
}

std::vector<std::string> StoreFile::KeptAside() const {
    std::vector<std::string> kept;
    std::error_code ec;
    for (const std::string* slot : {&_storePathA, &_storePathB})
        for (int n = 1; n <= kMaxKeptAside; ++n) {
            std::string name = *slot + ".unreadable-" + std::to_string(n);
            if (std::filesystem::is_regular_file(name, ec)) kept.push_back(std::move(name));
        }
    return kept;
}

bool StoreFile::RestoreAsLatest(const std::string& keptPath) const {
    std::error_code ec;
    if (std::filesystem::exists(LatestPath(), ec)) {
        D::Error("[StoreFile] Cannot bring back {0}: {1} is in the way", keptPath, LatestPath());
        return false;
    }
    std::filesystem::rename(keptPath, LatestPath(), ec);
    if (ec) {
        D::Error("[StoreFile] Cannot bring back {0}: {1}", keptPath, ec.message());
        return false;
    }
    return true;
}

bool StoreFile::Save(std::optional<std::string> json, std::string* error) {
    if (!json) {
        engine::Log::Error("[StoreFile] Write data error, array is empty");
        if (error) *error = "nothing to write";
        return false;
    }
    const std::string& path = _isStoreA ? _storePathA : _storePathB;
    Scramble(*json);
    std::string why;
    if (!engine::Files::WriteAtomic(path, *json, &why)) {
        D::Error("[StoreFile] Write data error, {0}", why);
        if (error) *error = why;
        return false;
    }
    // 1: slot A was written last. On disk with the next preference flush.
    engine::PrefStore::Shared().SetIntLazily(_flagKey, _isStoreA ? 1 : 0);
    RememberSecret();
    _isStoreA = !_isStoreA;
    return true;
}

std::string StoreFile::SecretId(const std::string& secret) {
    // FNV-1a over a salted copy, folded to 32 bits.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](std::string_view text) {
        for (unsigned char c : text) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    };
    mix("wordsearch save key id:");
    mix(secret);
    const auto folded = static_cast<uint32_t>(h ^ (h >> 32));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(8, '0');
    for (int i = 0; i < 8; ++i) id[static_cast<size_t>(7 - i)] = kHex[(folded >> (4 * i)) & 0xF];
    return id;
}

std::string StoreFile::SavedSecretId() const {
    return engine::PrefStore::Shared().GetString(SecretIdKey());
}

bool StoreFile::WrittenWithOtherSecret() const {
    const std::string saved = SavedSecretId();
    return !saved.empty() && saved != _secretId;
}

void StoreFile::RememberSecret() const {
    // With the slot flag: on disk at the next preference flush.
    if (!_secretId.empty()) engine::PrefStore::Shared().SetStringLazily(SecretIdKey(), _secretId);
}

std::string StoreFile::Guess(const std::string& text) const {
    std::string out = text;
    Scramble(out);
    return out;
}

void StoreFile::Scramble(std::string& text) const {
    if (_secret.empty()) return;
    auto* p = reinterpret_cast<unsigned char*>(text.data());
    const size_t n = text.size();
    // Saves are almost all ASCII: such text is valid UTF-8 and each byte its own unit.
    const size_t ascii = AsciiRun(p, n);
    if (ascii == n) {
        XorAsciiRun(p, n, _secret, 0);
        return;
    }
    if (!utf8::is_valid(text.begin() + static_cast<std::ptrdiff_t>(ascii), text.end())) {
        // Not text we wrote: scrambled as UTF-16 after replacing what is invalid, as the format says.
        std::u16string key;
        for (uint8_t unit : _secret) key.push_back(unit);
        text = engine::utf16::ToUtf8(FileUtils::Decrypt(engine::utf16::FromUtf8(text), key));
        return;
    }
    const size_t keySize = _secret.size();
    size_t k = 0;
    auto nextKey = [&] {
        uint8_t unit = _secret[k];
        if (++k == keySize) k = 0;
        return unit;
    };
    for (size_t i = 0; i < n;) {
        unsigned char lead = p[i];
        if (lead < 0x80) {
            const size_t run = AsciiRun(p + i, n - i);
            k = XorAsciiRun(p + i, run, _secret, k);
            i += run;
        } else if (lead < 0xE0) {
            // 110xxxxx 10xxxxxx: bit 6 of the unit is the lead's last bit.
            uint8_t key = nextKey();
            p[i] = static_cast<unsigned char>(lead ^ (key >> 6));
            p[i + 1] = static_cast<unsigned char>(p[i + 1] ^ (key & 0x3F));
            i += 2;
        } else if (lead < 0xF0) {
            uint8_t key = nextKey();
            p[i + 1] = static_cast<unsigned char>(p[i + 1] ^ (key >> 6));
            p[i + 2] = static_cast<unsigned char>(p[i + 2] ^ (key & 0x3F));
            i += 3;
        } else {
            // Outside the basic plane: two units, a surrogate pair, each with its own key unit.
            uint32_t cp = (uint32_t(lead & 0x07) << 18) | (uint32_t(p[i + 1] & 0x3F) << 12) |
                          (uint32_t(p[i + 2] & 0x3F) << 6) | uint32_t(p[i + 3] & 0x3F);
            uint32_t v = cp - 0x10000;
            uint32_t high = (0xD800 + (v >> 10)) ^ nextKey();
            uint32_t low = (0xDC00 + (v & 0x3FF)) ^ nextKey();
            cp = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
            p[i] = static_cast<unsigned char>(0xF0 | (cp >> 18));
            p[i + 1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            p[i + 2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            p[i + 3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
            i += 4;
        }
    }
}

}  // namespace game
