/*
 * Turns manifest text into bundle records and back, and supplies the version ordering and the name
 * check that the bundle code relies on. Parsing is all or nothing: one bad record or name rejects
 * the whole manifest, so a caller never gets half a catalogue. The small readers share one
 * convention: a missing or null key leaves the default and succeeds, while false means the value
 * is present but of the wrong type or too large.
 */
#include "core/bundles/BundleInfo.h"

#include <charconv>
#include <limits>

namespace game {

namespace {
// These bound the memory and work one manifest can cost. The list limit covers all dependency and
// addressable lists of a manifest together, not each list.
constexpr size_t kMaxManifestBytes = 16u << 20;
constexpr size_t kMaxBundles = 100000;
constexpr size_t kMaxListItems = 200000;
constexpr size_t kMaxTextBytes = 4096;

bool ReadText(const engine::Json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxTextBytes) return false;
    out = s;
    return true;
}

template <class Int>
bool ReadInt(const engine::Json& obj, const char* key, Int& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    auto v = it->get<int64_t>();
    // The range is checked before narrowing, so 3000000000 for a 32-bit field is refused instead
    // of turning negative.
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    out = static_cast<Int>(v);
    return true;
}

bool ReadFlag(const engine::Json& obj, const char* key, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadList(const engine::Json& obj, const char* key, std::vector<std::string>& out, size_t& budget) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > budget) return false;
    // The budget is passed by reference and shrinks from list to list: after a list of 150000
    // items, 50000 are left, and a following list of 60000 is refused before anything is reserved.
    budget -= it->size();
    out.reserve(it->size());
    for (const auto& v : *it) {
        if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxTextBytes) return false;
        out.push_back(v.get<std::string>());
    }
    return true;
}

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string* error) {
    engine::JsonLimits limits;
    limits.maxBytes = kMaxManifestBytes;
    // The format nests four deep (manifest, bundle list, record, name list), so this leaves room
    // for unknown keys with some nesting of their own.
    limits.maxDepth = 8;
    auto json = engine::JsonUtil::ParseBounded(text, limits, error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Fail(error, "manifest is not a JSON object");
        return std::nullopt;
    }
    BundleManifest m;
    if (!ReadText(*json, "BundleVersion", m.BundleVersion) || !ReadInt(*json, "BundleCode", m.BundleCode) ||
        !ReadText(*json, "MinAppVersion", m.MinAppVersion)) {
        Fail(error, "manifest header has a value of the wrong type");
        return std::nullopt;
    }
    auto infos = json->find("BundleInfos");
    // A manifest without a bundle list is valid and simply has no bundles.
    if (infos != json->end() && !infos->is_null()) {
        if (!infos->is_array() || infos->size() > kMaxBundles) {
            Fail(error, "\"BundleInfos\" is not a list of bundles");
            return std::nullopt;
        }
        size_t budget = kMaxListItems;
        m.BundleInfos.reserve(infos->size());
        for (const auto& rec : *infos) {
            // A fresh record for each entry, so a missing key gets the default and not the
            // previous bundle's value. A missing name stays empty and is refused by the plain-name
            // check below, which makes the name the one required key.
            BundleInfo b;
            if (!rec.is_object() || !ReadText(rec, "BundleName", b.BundleName) || !ReadInt(rec, "Size", b.Size) ||
                !ReadText(rec, "Hash", b.Hash) || !ReadFlag(rec, "IsRemoteOnly", b.IsRemoteOnly) ||
                !ReadFlag(rec, "IsManualOnly", b.IsManualOnly) ||
                !ReadList(rec, "Dependencies", b.Dependencies, budget) ||
                !ReadList(rec, "Addressables", b.Addressables, budget)) {
                // Each earlier record was appended, so the current size is the zero-based index of
                // the bad one.
                Fail(error, "bundle record " + std::to_string(m.BundleInfos.size()) + " is malformed");
                return std::nullopt;
            }
            if (!BundleVersionUtil::IsPlainFileName(b.BundleName)) {
                Fail(error, "bundle name is not a plain file name: " + b.BundleName);
                return std::nullopt;
            }
            for (const auto& d : b.Dependencies) {
                if (!BundleVersionUtil::IsPlainFileName(d)) {
                    Fail(error, "dependency name is not a plain file name: " + d);
                    return std::nullopt;
                }
            }
            // The downloader casts Size to unsigned types, where a negative value would become a
            // huge expected length.
            if (b.Size < 0) {
                Fail(error, "negative size for bundle " + b.BundleName);
                return std::nullopt;
            }
            m.BundleInfos.push_back(std::move(b));
        }
    }
    return m;
}

engine::Json BundleManifest::ToJson() const {
    engine::Json infos = engine::Json::array();
    for (const auto& b : BundleInfos) {
        infos.push_back({{"BundleName", b.BundleName},
                         {"Size", b.Size},
                         {"Hash", b.Hash},
                         {"IsRemoteOnly", b.IsRemoteOnly},
                         {"IsManualOnly", b.IsManualOnly},
                         {"Dependencies", b.Dependencies},
                         {"Addressables", b.Addressables}});
    }
    return {{"BundleVersion", BundleVersion},
            {"BundleCode", BundleCode},
            {"MinAppVersion", MinAppVersion},
            {"BundleInfos", infos}};
}

std::string BundleManifest::ToText() const { return engine::JsonUtil::Dump(ToJson(), 2); }

// A linear scan that returns the first match if a name occurs twice. The pointer leads into
// BundleInfos and is invalid once that vector is changed or destroyed.
const BundleInfo* BundleManifest::Find(std::string_view bundleName) const {
    for (const auto& b : BundleInfos)
        if (b.BundleName == bundleName) return &b;
    return nullptr;
}

std::optional<std::vector<int>> BundleVersionUtil::ParseVersion(std::string_view text) {
    std::vector<int> parts;
    size_t pos = 0;
    while (true) {
        size_t dot = text.find('.', pos);
        std::string_view part = text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        // Nine digits give at most 999999999, which fits an int. The empty check refuses texts
        // such as "1..4" and "1.4.", where a dot has no number beside it.
        if (part.empty() || part.size() > 9) return std::nullopt;
        int value = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so "4b" parses as 4 with the
        // pointer short of the end; it also accepts a minus sign, hence the test for negative
        // values.
        if (ec != std::errc() || p != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        pos = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    return parts;
}

int BundleVersionUtil::Compare(std::string_view a, std::string_view b) {
    auto va = ParseVersion(a);
    auto vb = ParseVersion(b);
    if (!va || !vb) {
        if (va) return 1;
        if (vb) return -1;
        return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
    for (size_t i = 0; i < 4; ++i) {
        // Numbers are compared, not text, so 1.10 ranks above 1.9. For 1.4 against 1.4.0 the third
        // pair is -1 and 0, which gives -1.
        int x = i < va->size() ? (*va)[i] : -1;
        int y = i < vb->size() ? (*vb)[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool BundleVersionUtil::IsPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    // Refuses two dots in a row anywhere, so "a..b" fails as well.
    if (name.find("..") != std::string_view::npos) return false;
    // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they
    // would fall below 0x20. The characters ?, # and % are refused because they change the meaning
    // of a URL.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '?' || c == '#' || c == '%')
            return false;
    }
    return true;
}

}  // namespace game
