#pragma once
// The one way the game turns a locale key into shown text, and the current language.
//
// The string tables are JSON objects (key -> text), one per language code, read from
// <streaming assets>/Local/Locale/<code>.json through one load function (SetTableLoader points it
// elsewhere, e.g. at the bundles). The device language comes from the environment, mapped to the table
// codes ("en_US.UTF-8" -> "en-US", "pt_BR" -> "pt" when only "pt" exists).
//
// A text with a count keeps the count as its first argument {0}. Where a language's grammar needs more than
// one form, the table holds a key per plural category beside the plain key ("Key#one", "Key#few",
// "Key#many"; CLDR's categories, chosen by ICU's plural rules for the language); the plain key is the form
// of every other count. A key without such variants formats as any other.
#include <fmt/format.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/DateTime.h"

namespace game {

// One argument of a formatting lookup: anything but an argument list.
template <class T>
concept LocaleArgument = !std::is_convertible_v<const T&, std::span<const std::string>>;

class LocaleMgr {
public:
    // Text of one language's table, or none when it does not exist.
    using TableLoader = std::function<std::optional<std::string>(const std::string& languageCode)>;

    // Chooses the language at start: the saved code when there is one, else the current (device) language,
    // which is then saved. Run after the save store is loaded and before any page fills its texts.
    static void Init();
    static void Release() {}

    // The current language's text of `key`; empty, without a log line, when there is none.
    static std::string TranslateFromLocaleKey(std::string_view key);
    // The text with "{0}", "{1}" ... filled from `args`. An empty text logs the key and gives "". Stray
    // braces and placeholders without an argument are logged once and left in the text as written.
    static std::string TranslateFromLocaleKey(std::string_view key, std::span<const std::string> args);
    // Any number of arguments, each printed in its plain form (numbers in decimal).
    template <LocaleArgument... Args>
    static std::string TranslateFromLocaleKey(std::string_view key, const Args&... args) {
        const std::string texts[] = {ToArgument(args)...};
        return TranslateFromLocaleKey(key, std::span<const std::string>(texts));
    }
    // A level's title in the current language. Level files keep the English theme title; its key is
    // "Theme_" and the title with spaces as underscores ("Theme_Birds_of_the_Air"). The English title itself
    // when the table has no such key.
    static std::string TranslateLevelTitle(std::string_view title);
    static std::string LevelTitleKey(std::string_view title);
    // Texts named by config rows (butterfly names).
    static std::string TranslateFromConfig(std::string_view key) { return TranslateFromLocaleKey(key); }

    static std::string GetLanguageCode();
    // Makes `code` the current language (a code without a table still becomes current; its texts are empty).
    static void SetLanguageCode(const std::string& code);

    // CLDR's plural category of a whole number in a language ("one", "few", "many", "other" ...); "other"
    // when ICU does not know the language.
    static std::string PluralCategory(std::string_view languageCode, long long count);

    // The device's country code in upper case, and whether it is "US".
    static std::string GetCountry();
    static bool IsInUs() { return GetCountry() == "US"; }

    // "<short month><interval><day>", e.g. "Mar 5"; empty for an impossible month.
    static std::string GetMonthShort(const engine::DateTime& time, std::string_view interval);

    // Fills "{n}" placeholders ("{{" and "}}" are literal braces). Never throws; `error` tells what was
    // wrong, if anything.
    static std::string FormatComposite(std::string_view format, std::span<const std::string> args,
                                       std::string* error = nullptr);

    // Hooks for the neighbours: the settings data's saved language, the device's country code, the tables.
    struct SavedLanguage {
        std::function<std::string()> Read;
        std::function<void(const std::string&)> Write;
    };
    static void SetSavedLanguage(SavedLanguage saved);
    static void SetCountrySource(std::function<std::string()> source);
    static void SetTableLoader(TableLoader loader);
    // The default loader: <streaming assets>/Local/Locale/<code>.json.
    static std::optional<std::string> LoadTableFromStreamingAssets(const std::string& languageCode);

    // The device language mapped to a table code ("en-US" when nothing fits).
    static std::string DeviceLanguageCode();
    // Forgets the current language, loaded tables and hooks (tests).
    static void Reset();

private:
    template <class T>
    static std::string ToArgument(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            return fmt::format("{}", value);
        }
    }
};

}  // namespace game
