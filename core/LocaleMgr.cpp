/*
 * Turns locale keys into text through per-language tables that are loaded on demand and cached,
 * with all shared state in one object. A lookup takes the current language code, which comes from
 * the environment unless one was set, fetches that code's table and then the key; the form with
 * arguments tries a plural variant of the key first and then fills the placeholders. Failures are
 * logged or passed over and yield empty, partly filled or fallback text. Install the hooks before
 * Init and the first lookup: the device language is chosen by which tables exist and is then kept.
 */
#include "core/LocaleMgr.h"

#include <unicode/upluralrules.h>
#include <unicode/utypes.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/D.h"
#include "core/LocalDefine.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"

namespace game {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// 4 MiB (4,194,304 bytes), applied both to reading the file and to parsing its text.
constexpr size_t kMaxTableBytes = 4u << 20;

// ICU hands out a C handle that must be given back with uplrules_close. unique_ptr skips the
// deleter for null, so a failed open can be stored as a null pointer.
struct PluralRulesCloser {
    void operator()(UPluralRules* rules) const { uplrules_close(rules); }
};
using PluralRulesPtr = std::unique_ptr<UPluralRules, PluralRulesCloser>;

// In `tables` a missing entry means "not tried yet", while an entry holding nullopt means "tried,
// no table". The std::less<> comparators let the maps be searched by string_view without building
// a string.
struct State {
    std::map<std::string, PluralRulesPtr, std::less<>> plurals;       // per language code, opened on first use
    std::optional<std::string> current;                               // decided on first use from the device
    std::map<std::string, std::optional<Table>, std::less<>> tables;  // none: no table for that code
    LocaleMgr::SavedLanguage saved;
    std::function<std::string()> country;
    LocaleMgr::TableLoader loader;
    std::set<std::string, std::less<>> reportedMissing;  // codes whose missing table was logged
};

// Built on the first call, so hooks can be installed even from static constructors in other source
// files.
State& S() {
    static State state;
    return state;
}

// Language codes come from the save file and the environment: only letters, digits and dashes, so a code
// can never name a path outside the tables folder.
bool IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > 35) return false;
    for (char c : code) {
        // The cast matters: passing a negative char to isalnum is undefined behaviour.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    return std::isalpha(static_cast<unsigned char>(code.front())) != 0;
}

std::optional<Table> ParseTable(const std::string& code, const std::string& text) {
    std::string error;
    auto json = engine::JsonUtil::ParseBounded(text, {kMaxTableBytes, 8}, &error);
    if (!json || !json->is_object()) {
        D::Error("[LocaleMgr] Locale table {0} is not a JSON object: {1}", code, json ? "wrong type" : error);
        return std::nullopt;
    }
    Table table;
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (it.value().is_string()) {
            table.emplace(it.key(), it.value().get<std::string>());
        } else {
            // One bad value costs only its own key; the other texts stay usable.
            D::Error("[LocaleMgr] Locale table {0}: {1} is not a text", code, it.key());
        }
    }
    return table;
}

// The table of `code`, loaded on first use; null when there is none.
const Table* TableOf(const std::string& code) {
    State& s = S();
    auto it = s.tables.find(code);
    if (it == s.tables.end()) {
        std::optional<Table> table;
        if (IsValidCode(code)) {
            auto text = s.loader ? s.loader(code) : LocaleMgr::LoadTableFromStreamingAssets(code);
            if (text) table = ParseTable(code, *text);
        }
        // A failed result is stored too, so a missing or broken table is neither read nor logged
        // again on each lookup.
        it = s.tables.emplace(code, std::move(table)).first;
    }
    // Map nodes do not move, so the pointer survives the loading of other tables; SetTableLoader
    // and Reset end its life.
    return it->second ? &*it->second : nullptr;
}

const std::string& Current() {
    State& s = S();
    // DeviceLanguageCode probes tables through TableOf, which must not call Current itself, or the
    // two would recurse.
    if (!s.current) s.current = LocaleMgr::DeviceLanguageCode();
    return *s.current;
}

// "pt_BR.UTF-8@euro" -> ("pt", "BR"); "C" and "POSIX" -> nothing.
std::optional<std::pair<std::string, std::string>> SplitLocale(std::string_view value) {
    // With neither character present the find gives npos, and substr keeps the whole value.
    value = value.substr(0, value.find_first_of(".@"));
    if (value.empty() || value == "C" || value == "POSIX") return std::nullopt;
    size_t sep = value.find_first_of("_-");
    std::string language(value.substr(0, sep));
    std::string region(sep == std::string_view::npos ? std::string_view() : value.substr(sep + 1));
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // An empty region is accepted: "de" gives ("de", ""), while "EN-us" gives ("en", "US").
    if (!IsValidCode(language) || (!region.empty() && !IsValidCode(region))) return std::nullopt;
    return std::make_pair(language, region);
}

// The first variable that is set and not empty decides, even when it holds "C", so LC_ALL=C hides
// LANG. LANGUAGE is a list of preferred translations and says nothing about the country, hence the
// flag.
std::string EnvironmentLocale(bool messages) {
    // The usual precedence: LANGUAGE (first entry) for messages, then LC_ALL, LC_MESSAGES, LANG.
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        if (!messages && std::string_view(name) == "LANGUAGE") continue;
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string_view v(value);
        // "de:en" gives "de"; a value without a colon is returned whole.
        return std::string(v.substr(0, v.find(':')));
    }
    return "";
}

}  // namespace

void LocaleMgr::Init() {
    State& s = S();
    std::string code = s.saved.Read ? s.saved.Read() : std::string();
    if (!code.empty()) {
        SetLanguageCode(code);
    } else if (s.saved.Write) {
        // Only a device choice is written back. GetLanguageCode settles it here, which may load
        // tables through the loader.
        s.saved.Write(GetLanguageCode());
    }
}

std::string LocaleMgr::TranslateFromLocaleKey(std::string_view key) {
    const Table* table = TableOf(Current());
    if (!table) {
        State& s = S();
        // insert reports true only for a new code, which limits the log to one line per language
        // instead of one per lookup.
        if (s.reportedMissing.insert(Current()).second)
            D::Error("[LocaleMgr] No locale table for {0}; its texts are empty", Current());
        return "";
    }
    auto it = table->find(key);
    return it == table->end() ? std::string() : it->second;
}

std::string LocaleMgr::LevelTitleKey(std::string_view title) {
    std::string key = "Theme_";
    // Only spaces change; case and punctuation must match the table's key exactly.
    for (char c : title) key += c == ' ' ? '_' : c;
    return key;
}

std::string LocaleMgr::TranslateLevelTitle(std::string_view title) {
    if (title.empty()) return "";
    std::string text = TranslateFromLocaleKey(LevelTitleKey(title));
    // A key whose text is empty counts as missing too.
    return text.empty() ? std::string(title) : text;
}

std::string LocaleMgr::PluralCategory(std::string_view languageCode, long long count) {
    State& s = S();
    auto it = s.plurals.find(languageCode);
    if (it == s.plurals.end()) {
        std::string locale(languageCode);
        // ICU locale names use underscores, so "pt-BR" is opened as "pt_BR"; the cache keeps the
        // code as given.
        for (char& c : locale)
            if (c == '-') c = '_';
        UErrorCode status = U_ZERO_ERROR;
        PluralRulesPtr rules(uplrules_open(locale.c_str(), &status));
        // The null is cached, and this language then answers "other" without another attempt to
        // open it.
        if (U_FAILURE(status)) rules.reset();
        it = s.plurals.emplace(std::string(languageCode), std::move(rules)).first;
    }
    if (!it->second) return "other";
    UChar buffer[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = uplrules_select(it->second.get(), static_cast<double>(count), buffer, 16, &status);
    if (U_FAILURE(status) || n <= 0 || n >= 16) return "other";
    std::string category;
    for (int32_t i = 0; i < n; ++i) category += static_cast<char>(buffer[i]);  // CLDR names are ASCII
    return category;
}

std::string LocaleMgr::TranslateFromLocaleKey(std::string_view key, std::span<const std::string> args) {
    std::string format;
    // A count first: the form of its plural category, where the table has one.
    long long count = 0;
    if (!args.empty()) {
        const std::string& first = args.front();
        // The whole argument has to be a decimal integer within range: "21" qualifies, while
        // "3.5", "1,000" and "+5" do not and go straight to the plain key. In Russian 21 falls in
        // "one", so "Key#one" is tried first.
        auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
        if (ec == std::errc() && end == first.data() + first.size())
            format = TranslateFromLocaleKey(std::string(key) + "#" + PluralCategory(Current(), count));
    }
    // Reached with an empty format when there is no count or the variant has no text.
    if (format.empty()) format = TranslateFromLocaleKey(key);
    if (format.empty()) {
        D::Error("[LocaleMgr] Translate format is null,key is {0}", key);
        return "";
    }
    std::string error;
    std::string text = FormatComposite(format, args, &error);
    if (!error.empty()) D::Error("[LocaleMgr] Translate format of {0} is faulty: {1}", key, error);
    return text;
}

std::string LocaleMgr::FormatComposite(std::string_view format, std::span<const std::string> args, std::string* error) {
    std::string out;
    out.reserve(format.size() + 16);
    // Keeps the first fault only, so later ones do not overwrite the cause.
    auto note = [&](std::string what) {
        if (error && error->empty()) *error = std::move(what);
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                note("stray '}'");
            // Both "}}" and a lone "}" print one brace; only the lone one is noted.
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // "{index[,alignment][:format]}": the alignment and format parts are read past, not applied.
        size_t close = format.find('}', i);
        size_t j = i + 1;
        size_t index = 0;
        bool digits = false;
        // The bound on index prevents overflow. "{12345}" stops at 1234 with the 5 unread, so it
        // is treated as a stray brace.
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && index < 1000) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            digits = true;
            ++j;
        }
        // `close` is tested first because it guarantees that j is inside the text when format[j]
        // is read. "{0:N0}" passes and prints argument 0 as it is.
        const bool wellFormed =
            close != std::string_view::npos && digits && (j == close || format[j] == ',' || format[j] == ':');
        if (!wellFormed) {
            note("stray '{'");
            // Only the brace is consumed; the scan resumes with the character after it.
            out += '{';
            continue;
        }
        if (index >= args.size()) {
            note(fmt::format("no argument for {{{0}}}", index));
            out.append(format.substr(i, close - i + 1));
        } else {
            // The argument goes straight to the output and is not scanned again, so braces inside
            // it stay literal.
            out += args[index];
        }
        // The loop's own ++i then steps past the closing brace.
        i = close;
    }
    return out;
}

std::string LocaleMgr::GetLanguageCode() {
    return Current();
}

void LocaleMgr::SetLanguageCode(const std::string& code) {
    // Neither checked nor saved here: TableOf refuses malformed codes, and Init alone uses the
    // Write hook.
    S().current = code;
}

std::string LocaleMgr::GetCountry() {
    State& s = S();
    std::string country;
    if (s.country) {
        // A source that is set has the last word; an empty answer does not fall back to the
        // environment.
        country = s.country();
    } else if (auto parts = SplitLocale(EnvironmentLocale(false))) {
        country = parts->second;  // until the device services answer: the region of the device locale
    }
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

std::string LocaleMgr::GetMonthShort(const engine::DateTime& time, std::string_view interval) {
    const int m = time.Month();
    if (m - 1 < 0 || m - 1 >= static_cast<int>(LocalDefine::LocaleMonthShort.size())) return "";
    // Months count from 1 and the array from 0, so March (3) reads index 2.
    const std::string args[] = {TranslateFromLocaleKey(LocalDefine::LocaleMonthShort[static_cast<size_t>(m - 1)]),
                                std::string(interval), std::to_string(time.Day())};
    // Most languages put the day first; the table says which order it reads in. Without one, or with one
    // that would drop the month or the day, the month comes first.
    constexpr std::string_view monthFirst = "{0}{1}{2}";
    const std::string order = TranslateFromLocaleKey(LocalDefine::LocaleMonthDayOrder);
    if (order.empty()) return FormatComposite(monthFirst, args);
    std::string error;
    // For 10 April with a space as interval, "{2}{1}{0}" gives "10 Apr" and the month-first form
    // "Apr 10".
    std::string text = FormatComposite(order, args, &error);
    // The search is for the literal "{0}" and "{2}", so a placeholder with an alignment or format
    // part counts as lacking.
    if (error.empty() && (order.find("{0}") == std::string::npos || order.find("{2}") == std::string::npos))
        error = "it lacks the month {0} or the day {2}";
    if (error.empty()) return text;
    D::Error("[LocaleMgr] Translate format of {0} is faulty: {1}", LocalDefine::LocaleMonthDayOrder, error);
    return FormatComposite(monthFirst, args);
}

void LocaleMgr::SetSavedLanguage(SavedLanguage saved) {
    S().saved = std::move(saved);
}
void LocaleMgr::SetCountrySource(std::function<std::string()> source) {
    S().country = std::move(source);
}

void LocaleMgr::SetTableLoader(TableLoader loader) {
    State& s = S();
    s.loader = std::move(loader);
    // Tables from the former loader are dropped, but the current language stays as already
    // decided.
    s.tables.clear();
}

std::optional<std::string> LocaleMgr::LoadTableFromStreamingAssets(const std::string& languageCode) {
    // Checked again because this function is public and can be called without going through
    // TableOf.
    if (!IsValidCode(languageCode)) return std::nullopt;
    const std::string dir = engine::Paths::Join(engine::Paths::StreamingAssetsPath(), "Local/Locale");
    const std::string path = engine::Paths::Join(dir, languageCode + ".json");
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto text = engine::Files::ReadAll(path, kMaxTableBytes);
    if (!text) D::Error("[LocaleMgr] Cannot read locale table {0}", path);
    return text;
}

std::string LocaleMgr::DeviceLanguageCode() {
    auto parts = SplitLocale(EnvironmentLocale(true));
    if (!parts) return "en-US";
    const auto& [language, region] = *parts;
    if (language == "en") return "en-US";
    // For "pt_BR" this tries "pt-BR", then "pt", then settles on "en-US". Each probe loads and
    // caches the table, or its absence.
    if (!region.empty() && TableOf(language + "-" + region)) return language + "-" + region;
    if (TableOf(language)) return language;
    return "en-US";
}

void LocaleMgr::Reset() {
    // Replacing the state also closes the ICU handles and drops every hook, so they must be
    // installed again.
    S() = State();
}

}  // namespace game
