/*
 * Connects the game to a native A/B-test SDK through a Java bridge. ABTestManager holds the
 * settings and one IABTestPlatform, and forwards queries to it; ABTestAndroid turns them into
 * static Java calls. Init creates the platform, migrates leftover data, adds the receiver node and
 * only then starts the SDK. Answers pushed by the native side arrive at the two receiver
 * components, which pass them to the listeners from the settings. Release undoes this, after which
 * most queries answer empty until a platform is made again.
 */
#include "platform/abtest/ABTestManager.h"

#include <algorithm>
#include <cctype>

#include "core/D.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Player.h"

namespace game {
namespace {

using engine::Json;
using engine::native::AsString;
using engine::native::NativeBridge;

// Holds the singleton in a resettable slot, so ResetForTests can drop it and the next Instance()
// builds a new one. References taken before the reset are then dangling.
std::unique_ptr<ABTestManager>& Slot() {
    static std::unique_ptr<ABTestManager> slot;
    return slot;
}

// Text that parses to an array or a bare value is refused too, so callers can look up and erase
// keys without checking the type again.
std::optional<Json> ParseObject(const std::string& text) {
    auto json = engine::JsonUtil::ParseBounded(text, {1u << 20, 32});
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

// Whole numbers are tested before fractional ones to keep them exact: 1 becomes an int64_t, 1.0 a
// double. Null, arrays and objects become the empty alternative.
ABTestValue FromJson(const Json& v) {
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>();
    return std::monostate{};
}

}  // namespace

// Strings go through Json's dump, which adds the quotes and escapes special characters; flags and
// numbers are written directly. A local result mode ends the text with
// "abResultMode":{"mode":1,"waitTime":0}}. The listeners stay on this side and are not written.
std::string ABTestSettings::SerializeToJSON() const {
    // Written by hand: the SDK reads the keys in this order.
    std::string text = "{\"productionId\":" + Json(_productId).dump() + ",\"defaultConfigFileName\":" +
                       Json(GetFixedDefaultConfigPath()).dump() + ",\"isDebug\":" + (_isDebug ? "true" : "false") +
                       ",\"isShowLog\":" + (_isShowLog ? "true" : "false") + ",\"isDyeing\":" +
                       (_stainingEnabled ? "true" : "false") + ",\"abResultMode\":{\"mode\":" +
                       std::to_string(_resultMode.Mode) + ",\"waitTime\":" + std::to_string(_resultMode.WaitTimeMS) + "}}";
    return text;
}

// The single way out to Java for the methods of this class, so the released state needs checking
// only here. A refused call yields an empty Value, and only the first refusal is logged, to keep
// later ones from flooding the log.
engine::native::Value ABTestAndroid::Call(const char* method, engine::native::Args args) {
    if (!_classOpen) {
        if (!_toldReleased)
            ABTestManager::Error(std::string(ABTestDefine::LogPrefixTag) + ": the bridge is released; " + method +
                                 " and later calls are not sent");
        _toldReleased = true;
        return {};
    }
    return NativeBridge::CallStatic(JavaClassName, method, args);
}

// Only flips the flag, and nothing sets it back: using the bridge again takes a new ABTestAndroid
// object.
void ABTestAndroid::Release() {
    _classOpen = false;
}

void ABTestAndroid::Init(const ABTestSettings& settings) { Call("init", {settings.SerializeToJSON()}); }
void ABTestAndroid::MigrateData(const std::string& jsonText) { Call("mergeData", {jsonText}); }
bool ABTestAndroid::SetAfParams(const std::string& afStatus, const std::string& mediaSource,
                                const std::string& campaignId) {
    Call("setAfParams", {afStatus, mediaSource, campaignId});
    return true;
}
std::string ABTestAndroid::GetStainedTag() { return AsString(Call("getDyeingTag")); }
std::string ABTestAndroid::GetAllTag() { return AsString(Call("getAllTag")); }
bool ABTestAndroid::StainExperiment(const std::string& experiment) {
    Call("dyeingTag", {experiment});
    return true;
}
// Both native integer widths are widened to int64_t, so callers deal with one integer type. A
// value of a kind not listed here comes back as the empty alternative.
ABTestValue ABTestAndroid::GetExperimentValue(const std::string& experiment) {
    engine::native::Value v = Call("getExperimentValue", {experiment});
    if (auto* i = std::get_if<int>(&v)) return static_cast<int64_t>(*i);
    if (auto* l = std::get_if<long long>(&v)) return static_cast<int64_t>(*l);
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::monostate{};
}
// No value means the answer was not a JSON object; an empty map means it was an object without
// experiments. An entry whose value is not a plain number, flag or text keeps its key with an
// empty value.
std::optional<ABTestExperiments> ABTestAndroid::GetAllExperiments() {
    auto json = ParseObject(AsString(Call("getAbTestData")));
    if (!json) return std::nullopt;
    ABTestExperiments out;
    for (auto it = json->begin(); it != json->end(); ++it) out[it.key()] = FromJson(it.value());
    return out;
}
std::string ABTestAndroid::GetGroupId() { return AsString(Call("getGroupId")); }
void ABTestAndroid::SetGroupId(const std::string& groupId) { Call("setGroupId", {groupId}); }
void ABTestAndroid::SetCountry(const std::string& country) { Call("setCountry", {country}); }
std::string ABTestAndroid::GetCountry() { return AsString(Call("getCountry")); }

// Each old source is removed once it has been read, so a later run finds neither and sends
// nothing. The -1 stands for no old id, and a negative stored id is treated the same way.
void DataMigrationTo4130::MigrateData(IABTestPlatform& platform) {
    engine::PrefStore& prefs = engine::PrefStore::Shared();
    int oldGroupId = -1;
    if (prefs.HasKey(ABTestDefine::PlayerGroupIdKey)) {
        oldGroupId = prefs.GetInt(ABTestDefine::PlayerGroupIdKey, -1);
        prefs.DeleteKey(ABTestDefine::PlayerGroupIdKey);
        prefs.Flush();
    }
    std::optional<Json> oldCache;
    std::string cachePath = engine::Paths::Join(engine::Paths::PersistentDataPath(), ABTestDefine::LocalCacheConfigName);
    if (engine::Files::Exists(cachePath)) {
        if (auto text = engine::Files::ReadAll(cachePath, 1u << 20)) oldCache = ParseObject(*text);
        // Deleted even when the text could not be read or parsed, so a broken cache file is not
        // tried again at every start.
        engine::Files::Delete(cachePath);
    }
    if (oldCache) {
        // A cached id wins over one already in the file: it is the newer of the two.
        if (oldGroupId >= 0) (*oldCache)["groupId"] = std::to_string(oldGroupId);
        platform.MigrateData(engine::JsonUtil::Dump(*oldCache));
    } else if (oldGroupId >= 0) {
        // With only the preference present, a minimal object is sent. The id is written as a JSON
        // string, as in the branch above: 42 gives {"groupId": "42"}.
        platform.MigrateData(D::SafeFormat("{{\"groupId\": \"{0}\"}}", oldGroupId));
    }
}

// A missing key, a null value or a non-object gives defValue. Values that are not strings come
// back as their JSON text, so the number 5 gives "5" and true gives "true".
std::string JsonExtension::GetString(const Json* jsonObj, const std::string& sKey, const std::string& defValue) {
    if (!jsonObj || !jsonObj->is_object()) return defValue;
    auto it = jsonObj->find(sKey);
    if (it == jsonObj->end() || it->is_null()) return defValue;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

ABTestManager& ABTestManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ABTestManager());
    return *slot;
}

void ABTestManager::ResetForTests() { Slot().reset(); }

// Keeps a platform that is already there, whether set by a test or made earlier by GetPlayerId, so
// Init and the static getters share one object.
void ABTestManager::InitPlatform() {
    if (!_platform) _platform = std::make_unique<ABTestAndroid>();
}

ABTestManager& ABTestManager::Init(const ABTestSettings& settings) {
    InitPlatform();
    // Sent before the platform's Init, so the old group id and cache reach the native side ahead
    // of its start.
    DataMigrationTo4130::MigrateData(*_platform);
    // The receivers must exist before the platform's Init below, or an early native message would
    // find no object of that name. Without a current Player no receivers are made, and IsInited is
    // then not set by a native message.
    if (engine::Player* player = engine::Player::Current()) {
        engine::Node* node = player->GetScene().CreateNode(ABTestDefine::ReceiverObjectName);
        node->AddComponent<ABTestEventListnerInternal>()->Listener = settings.EventListener();
        node->AddComponent<ABTestInitListenerInternal>()->Listener = settings.InitListener();
        _gameObject = node;
    }
    _abTestSettings = settings;
    _hasSettings = true;
    _platform->Init(settings);
    return *this;
}

// The platform is told to let go before it is destroyed. Clearing _hasSettings also silences
// WarnOnRelease until the next Init, and the default settings put back here turn Log off.
void ABTestManager::Release() {
    IsInited = false;
    _abTestSettings = {};
    _hasSettings = false;
    if (_platform) _platform->Release();
    _platform.reset();
    // The handle is empty when Init ran without a Player, or was not called at all, hence the
    // check.
    if (engine::Node* n = _gameObject.Get()) n->Destroy();
    _gameObject.Reset();
}

void ABTestManager::SetAfParams(const std::string& afStatus, const std::string& mediaSource,
                                const std::string& campaignId) {
    if (_platform) _platform->SetAfParams(afStatus, mediaSource, campaignId);
}

// False leaves tag untouched. True says only that a platform was asked; the tag itself may be
// empty.
bool ABTestManager::GetStainedTag(std::string& tag) {
    if (!_platform) return false;
    tag = _platform->GetStainedTag();
    return true;
}

bool ABTestManager::GetAllTag(std::string& allTag) {
    if (!_platform) return false;
    allTag = _platform->GetAllTag();
    return true;
}

void ABTestManager::StainExperiment(const std::string& experiment) {
    if (_platform) _platform->StainExperiment(experiment);
}

// Without a platform the value is std::monostate, the variant's first alternative, so callers must
// check the type before reading it.
ABTestValue ABTestManager::GetExperimentValue(const std::string& experiment) {
    return _platform ? _platform->GetExperimentValue(experiment) : ABTestValue{};
}

std::optional<ABTestExperiments> ABTestManager::GetAllExperiments() {
    return _platform ? _platform->GetAllExperiments() : std::nullopt;
}

// Makes the platform when needed, unlike the member queries above, so the id can be asked for
// before Init. Asked after Release, it creates a fresh platform.
std::string ABTestManager::GetPlayerId() {
    ABTestManager& m = Instance();
    m.InitPlatform();
    return m._platform->GetGroupId();
}

std::string ABTestManager::GetCountry() {
    ABTestManager& m = Instance();
    m.InitPlatform();
    return m._platform->GetCountry();
}

// Stays silent before Init, when there are no settings to tell debug from release. It only logs;
// the force-setters carry on afterwards.
void ABTestManager::WarnOnRelease(const char* name) const {
    if (_hasSettings && !_abTestSettings.IsDebug())
        Error(std::string(ABTestDefine::LogPrefixTag) + ": Dont call " + name +
              " on release mode! This is debug only function.");
}

void ABTestManager::ForceSetPlayerId(const std::string& id) {
    WarnOnRelease("ForceSetPlayerID");
    InitPlatform();
    _platform->SetGroupId(id);
}

void ABTestManager::ForceSetCountry(const std::string& country) {
    WarnOnRelease("ForceSetCountry");
    InitPlatform();
    _platform->SetCountry(country);
}

void ABTestManager::ShowDebugTool(const std::string& configPath, const std::string& country) {
    Error(std::string(ABTestDefine::LogPrefixTag) + ": the debug panel ABTest/ABTestDebugTool is not in this build (" +
          configPath + ", " + country + ")");
}

void ABTestManager::Log(const std::string& msg) const {
    // The default settings have logs off, so lines logged before Init are dropped.
    if (_abTestSettings.IsShowLog()) engine::Log::Info(std::string(ABTestDefine::LogPrefixTag) + ":" + msg);
}

void ABTestManager::Verbose(const std::string& msg) {
    engine::Log::Info(std::string(ABTestDefine::LogPrefixTag) + ":" + msg);
}

void ABTestManager::Error(const std::string& msg) {
    engine::Log::Error(msg);
}

// Any result marks the manager as initialised, "false" included: the argument is the isRemote
// answer for the listener. The flag is set first, so a listener that looks at IsInited already
// sees true.
bool ABTestInitListenerInternal::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method != "OnInitResult") return false;
    ABTestManager::Instance().IsInited = true;
    if (Listener) {
        std::string lower = arg;
        // The case is folded so that "True" and "true" both count. The unsigned char parameter
        // matters, because std::tolower is undefined for negative char values.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        Listener->OnInitResult(lower == "true");
    }
    return true;
}

// False means the message name is not one of its three. A known message returns true even when it
// is dropped, for lack of a listener or because its argument is not a JSON object.
bool ABTestEventListnerInternal::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method != "SendEvent" && method != "SetUserProperty" && method != "SetEventProperty") return false;
    if (!Listener) return true;
    auto json = ParseObject(arg);
    if (!json) {
        engine::Log::Error(std::string(ABTestDefine::LogPrefixTag) + ": " + std::string(method) + " got no JSON object");
        return true;
    }
    if (method == "SendEvent") {
        // The name travels inside the same object as the parameters, so it is read and then erased
        // to keep it out of them: {"eventNameKey":"win","level":3} becomes the event "win" with
        // level alone.
        std::string name = JsonExtension::GetString(&*json, ABTestDefine::EventNameKey, "");
        json->erase(ABTestDefine::EventNameKey);
        Listener->SendEvent(name, Platform::Analyze::ToAnalyticsParams(*json));
    } else if (method == "SetUserProperty") {
        // Each property message carries one key and one value under fixed names; a missing one is
        // passed on as an empty string.
        Listener->SetUserProperty(JsonExtension::GetString(&*json, ABTestDefine::UserPropertyKey, ""),
                                  JsonExtension::GetString(&*json, ABTestDefine::UserPropertyValue, ""));
    } else {
        Listener->SetEventProperty(JsonExtension::GetString(&*json, ABTestDefine::EventPropertyKey, ""),
                                   JsonExtension::GetString(&*json, ABTestDefine::EventPropertyValue, ""));
    }
    return true;
}

}  // namespace game
