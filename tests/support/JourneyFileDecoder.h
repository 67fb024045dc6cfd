#pragma once
// A second reader of the journey level files, written from the file layout alone and sharing no code with
// the game's reader: repeating-key XOR, little-endian int32, strings as a 7-bit length plus UTF-8 bytes.
// Tests decode the writer's output and the shipped files with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

struct DecodedJourneyRecord {
    int32_t index = 0;
    std::string id;
    int32_t row = 0;
    int32_t col = 0;
    std::string letters;
    std::string title;
    int32_t condition = 0;  // Initials only
    int32_t count = 0;      // Initials only
    std::string target;     // Initials only
    std::vector<std::string> answers;
    std::vector<std::string> extras;
    std::vector<std::string> crumbs;  // Crumbs only
};

class JourneyFileDecoder {
public:
    // None when the bytes end early, a length or count is impossible, or bytes are left after the records.
    static std::optional<std::vector<DecodedJourneyRecord>> Decode(std::vector<uint8_t> bytes, const std::string& key,
                                                                   bool initials) {
        if (!key.empty())
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<uint8_t>(key[i % key.size()]);
        JourneyFileDecoder d(bytes);
        std::vector<DecodedJourneyRecord> records;
        int32_t n = 0;
        if (!d.Int(n) || n < 0) return std::nullopt;
        for (int32_t r = 0; r < n; ++r) {
            DecodedJourneyRecord rec;
            bool ok = d.Int(rec.index) && d.Str(rec.id) && d.Int(rec.row) && d.Int(rec.col) && d.Str(rec.letters) &&
                      d.Str(rec.title);
            if (ok && initials) ok = d.Int(rec.condition) && d.Int(rec.count) && d.Str(rec.target);
            ok = ok && d.List(rec.answers) && d.List(rec.extras);
            if (ok && !initials) ok = d.List(rec.crumbs);
            if (!ok) return std::nullopt;
            records.push_back(std::move(rec));
        }
        if (d._at != bytes.size()) return std::nullopt;
        return records;
    }

private:
    explicit JourneyFileDecoder(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}

    bool Int(int32_t& out) {
        if (_bytes.size() - _at < 4) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(_bytes[_at + size_t(i)]) << (8 * i);
        _at += 4;
        out = static_cast<int32_t>(v);
        return true;
    }
    bool Str(std::string& out) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (_at >= _bytes.size() || shift > 28) return false;
            const uint8_t b = _bytes[_at++];
            length |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (_bytes.size() - _at < length) return false;
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return true;
    }
    bool List(std::vector<std::string>& out) {
        int32_t n = 0;
        if (!Int(n) || n < 0 || size_t(n) > _bytes.size() - _at) return false;
        out.resize(size_t(n));
        for (auto& s : out)
            if (!Str(s)) return false;
        return true;
    }

    const std::vector<uint8_t>& _bytes;
    size_t _at = 0;
};

}  // namespace game::testing
