/*
 * Keeps the settings as two JSON objects behind one mutex: values loaded from a file or text, and
 * overrides, which are looked at first. The typed getters go through Typed to Find, and Find loads
 * the default file if no load has been tried yet. A failed load keeps the old values, and lookups
 * do not try again until Reset. A missing, null or wrongly typed value gives the caller's
 * fallback.
 */
#include "core/GameSettings.h"

#include <climits>
#include <mutex>
#include <set>
#include <string>

#include "core/D.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace game {
namespace {

// Recursive because a getter already holds it when the lazy Load locks it again; a plain mutex
// could deadlock there.
std::recursive_mutex g_mutex;
engine::Json g_values = engine::Json::object();
engine::Json g_overrides = engine::Json::object();
bool g_loaded = false;
bool g_triedLoad = false;

void EnsureLoaded() {
    if (!g_triedLoad) GameSettings::Load();
}

const engine::Json* Find(std::string_view key) {
    EnsureLoaded();
    std::string k(key);
    if (auto it = g_overrides.find(k); it != g_overrides.end()) return &*it;
    if (auto it = g_values.find(k); it != g_values.end()) return &*it;
    return nullptr;
}

}  // namespace

namespace {

bool LoadText(std::string_view text, std::string* error) {
    // Set even when the text then fails to parse, so a later lookup does not load the default file
    // by itself.
    g_triedLoad = true;
    std::string why;
    auto json = engine::JsonUtil::ParseBounded(text, {1u << 20, 16}, &why);
    if (!json || !json->is_object()) {
        *error = "Settings are not a JSON object: " + (json ? std::string("wrong type") : why);
        return false;
    }
    g_values = std::move(*json);
    g_loaded = true;
    return true;
}

// Holds key names alone: a key misread first as a string and then as a whole number is logged
// once, for the string.
std::set<std::string, std::less<>> g_reported;

// The value of `key` when `ok` holds for it; a value of another type is logged once by name.
const engine::Json* Typed(std::string_view key, bool (*ok)(const engine::Json&), const char* typeName) {
    const engine::Json* v = Find(key);
    // Null counts as absent and is not logged, so overriding a key with null gives the fallback
    // even when the file has a value.
    if (!v || v->is_null()) return nullptr;
    if (ok(*v)) return v;
    if (g_reported.emplace(key).second)
        engine::Log::Error("[GameSettings] Setting " + std::string(key) + " must be " + typeName +
                           "; its default is used");
    return nullptr;
}

}  // namespace

bool GameSettings::Load(const std::string& path) {
    std::string error;
    if (Load(path, &error)) return true;
    engine::Log::Error("[GameSettings] " + error);
    return false;
}

bool GameSettings::Load(const std::string& path, std::string* error) {
    std::lock_guard lock(g_mutex);
    g_triedLoad = true;
    std::string file = path.empty() ? engine::Paths::Join(engine::Paths::StreamingAssetsPath(), "settings.json") : path;
    auto text = engine::Files::ReadAll(file, 1u << 20);
    if (!text) {
        *error = "Cannot read " + file;
        return false;
    }
    return LoadText(*text, error);
}

bool GameSettings::LoadFromText(std::string_view text) {
    std::lock_guard lock(g_mutex);
    std::string error;
    if (LoadText(text, &error)) return true;
    engine::Log::Error("[GameSettings] " + error);
    return false;
}

bool GameSettings::IsLoaded() {
    std::lock_guard lock(g_mutex);
    return g_loaded;
}

std::string GameSettings::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(g_mutex);
    const engine::Json* v = Typed(
        key, [](const engine::Json& j) { return j.is_string(); }, "a string");
    return v ? v->get<std::string>() : std::string(fallback);
}

int GameSettings::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(g_mutex);
    // The range test guards get<int>, which could not hold a larger number: 2147483648 gives the
    // fallback, and so does 3.0, which is stored as a float.
    const engine::Json* v = Typed(
        key, [](const engine::Json& j) { return j.is_number_integer() && j >= INT_MIN && j <= INT_MAX; },
        "a whole number");
    return v ? v->get<int>() : fallback;
}

bool GameSettings::GetBool(std::string_view key, bool fallback) {
    std::lock_guard lock(g_mutex);
    const engine::Json* v = Typed(
        key, [](const engine::Json& j) { return j.is_boolean(); }, "true or false");
    return v ? v->get<bool>() : fallback;
}

// True also for a key whose value is null, though the typed getters then return their fallback.
bool GameSettings::Has(std::string_view key) {
    std::lock_guard lock(g_mutex);
    return Find(key) != nullptr;
}

engine::Json GameSettings::Get(std::string_view key) {
    std::lock_guard lock(g_mutex);
    const engine::Json* v = Find(key);
    return v ? *v : engine::Json();
}

// Gives the loaded values alone; overrides are not merged in.
const engine::Json& GameSettings::All() {
    std::lock_guard lock(g_mutex);
    EnsureLoaded();
    return g_values;
}

void GameSettings::Override(std::string_view key, engine::Json value) {
    std::lock_guard lock(g_mutex);
    g_overrides[std::string(key)] = std::move(value);
}

void GameSettings::Reset() {
    std::lock_guard lock(g_mutex);
    g_values = engine::Json::object();
    g_overrides = engine::Json::object();
    g_loaded = false;
    g_triedLoad = false;
    g_reported.clear();
}

}  // namespace game
