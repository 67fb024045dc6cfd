/*
 * Carries text messages from the native ad SDK to C++ listeners. The functions that return a
 * notify name find or create a receiver object in the scene, store the listener or callback on it
 * and give back the object name that the native side is told to address. OnNativeMessage then
 * picks a handler by method name: listener calls, numbered yes/no answers, errors, analytics
 * events or impressions. Receivers are shared through the static dictionary, and unreadable
 * payloads are logged and dropped, except that a bad start error still reaches its listener with
 * default values.
 */
#include "platform/ads/EventCallback.h"

#include <charconv>

#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "platform/ads/AdEventHelper.h"
#include "platform/ads/AdLog.h"

namespace game::ADSDKv3 {
namespace {

// Applied to the JSON of errors, events and event properties; the first number is 65536.
constexpr engine::JsonLimits kMessageLimits{1u << 16, 8};

// Accepts only a text that is an integer from end to end: "12" gives 12 and "-3" gives -3, while
// "12a", " 12", "+5", an empty text and a value too large for int all give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Ignores ASCII case, so "True" and "TRUE" both give true. Everything else, including "1" and an
// empty text, gives nullopt instead of counting as false.
std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

Platform::Analyze::AnalyticsValue ToAnalyticsValue(const engine::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    // Integers are tested before numbers in general, so 3 stays an int64_t and 2.5 becomes a
    // double.
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number()) return v.get<double>();
    if (v.is_null()) return std::monostate{};
    // Arrays and objects end up here and travel as their JSON text.
    return engine::JsonUtil::Dump(v);
}

}  // namespace

// Null both for an unknown key and for an entry whose handle no longer yields an object;
// GetOrCreate treats the two alike and makes a new receiver.
EventCallback* EventCallback::Find(const std::string& key) {
    auto it = _dictionary.find(key);
    return it == _dictionary.end() ? nullptr : it->second.Get();
}

EventCallback* EventCallback::GetOrCreate(const std::string& key, const std::string& objectName) {
    if (EventCallback* found = Find(key)) return found;
    engine::Player* player = engine::Player::Current();
    if (!player) {
        AdLog::Log("{0}: no scene for the receiver {1}", TAG, objectName);
        return nullptr;
    }
    // The node must carry exactly the name the caller returns, because that text is what the
    // native side receives as the address. The dictionary key may differ from it: placement "abc"
    // is stored under "abc" but its node is "EventCallback_abc".
    engine::Node* node = player->GetScene().CreateNode(objectName);
    auto* receiver = node->AddComponent<EventCallback>();
    receiver->_placementId = key;
    // Assignment rather than insert, so a leftover entry for a vanished object is replaced.
    _dictionary[key] = receiver;
    return receiver;
}

// Setting a listener again for the same placement reuses the receiver and replaces the old
// listener. The name is returned even when no player runs, but then no object stands behind it and
// the listener is dropped.
std::string EventCallback::GetAdListenerNotifyName(const std::string& placementId,
                                                   std::shared_ptr<IADListener> listener) {
    std::string name = NamePrefix + placementId;
    if (EventCallback* receiver = GetOrCreate(placementId, name)) receiver->SetAdListener(std::move(listener));
    return name;
}

// Start result, impressions and SDK events share the one object under ListenerName, and each
// setter touches only its own field, so the order of these calls does not matter.
std::string EventCallback::GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener) {
    if (EventCallback* receiver = GetOrCreate(ListenerName, ListenerName))
        receiver->SetInitListener(std::move(listener));
    return ListenerName;
}

std::string EventCallback::GetAdImpressionListenerNotifyName(AdImpressionListener listener) {
    if (EventCallback* receiver = GetOrCreate(ListenerName, ListenerName))
        receiver->SetAdImpressionListener(std::move(listener));
    return ListenerName;
}

std::string EventCallback::GetEventListenerNotifyName() {
    GetOrCreate(ListenerName, ListenerName);
    return ListenerName;
}

// Counts up before storing, so the first id is 1 and 0 can stand for "not registered".
int EventCallback::Register(int& index, std::unordered_map<int, BoolCallback>& dict, BoolCallback callback) {
    ++index;
    dict[index] = std::move(callback);
    return index;
}

std::string EventCallback::GetIsValidListenerNotifyName(const std::string& placementId, BoolCallback callback,
                                                        int& id) {
    std::string name = NamePrefix + placementId;
    // Stays 0 if no receiver could be made; the callback is then never stored and will not be
    // called.
    id = 0;
    if (EventCallback* r = GetOrCreate(placementId, name))
        id = Register(r->isValidCallbackIndex, r->_isValidListenerDict, std::move(callback));
    return name;
}

// Has its own counter and map, apart from those of IsValid. Id 1 can be pending in both at once,
// and the message's method name decides which map is searched.
std::string EventCallback::GetIsReadyListenerNotifyName(const std::string& placementId, BoolCallback callback,
                                                        int& id) {
    std::string name = NamePrefix + placementId;
    id = 0;
    if (EventCallback* r = GetOrCreate(placementId, name))
        id = Register(r->isReadyCallbackIndex, r->_isReadyListenerDict, std::move(callback));
    return name;
}

// Does nothing for an unknown placement. The dictionary entry is erased even if the object is
// already gone, so a later request for the placement starts with a new receiver.
void EventCallback::RemoveAdListener(const std::string& placementId) {
    auto it = _dictionary.find(placementId);
    if (it == _dictionary.end()) return;
    if (EventCallback* receiver = it->second.Get()) {
        receiver->_iadListener.reset();
        // Pending answers go with the object.
        receiver->_isValidListenerDict.clear();
        receiver->_isReadyListenerDict.clear();
        receiver->GetNode()->Destroy();
    }
    _dictionary.erase(it);
}

// Forgets the handles only; the nodes are not destroyed here.
void EventCallback::ResetForTests() {
    _dictionary.clear();
}

// Expects "<bool> <id>" and ignores further words. For "true 3 x" the first part is "true", the
// rest "3 x" is cut to "3", and callback 3 hears true. Without a space the id part is empty, fails
// to parse and the message is logged.
void EventCallback::Answer(const std::string& payload, std::unordered_map<int, BoolCallback>& dict) {
    auto space = payload.find(' ');
    std::string_view first = std::string_view(payload).substr(0, space);
    std::string_view second =
        space == std::string::npos ? std::string_view() : std::string_view(payload).substr(space + 1);
    if (auto next = second.find(' '); next != std::string_view::npos) second = second.substr(0, next);
    auto answer = ParseBool(first);
    auto id = ParseInt(second);
    if (!answer || !id) {
        AdLog::Log("{0}: unreadable answer \"{1}\"", TAG, payload);
        return;
    }
    auto it = dict.find(*id);
    // An id that was already answered is passed over silently, so each registered callback runs at
    // most once.
    if (it == dict.end()) return;
    BoolCallback callback = std::move(it->second);
    dict.erase(it);  // before the call: the callback may ask again
    if (callback) callback(*answer);
}

// The result tells whether the method name is known, not whether anyone was told: a known message
// without a listener or with an unreadable payload still returns true.
bool EventCallback::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "OnADLoaded" || method == "OnADShow" || method == "OnADClick" || method == "OnADClose" ||
        method == "OnRewardedVideoCompleted") {
        if (!_iadListener) return true;
        auto listener = _iadListener;  // a handler may replace it
        if (method == "OnADLoaded")
            listener->OnADLoaded(arg);
        else if (method == "OnADShow")
            listener->OnADShow(arg);
        else if (method == "OnADClick")
            listener->OnADClick(arg);
        else if (method == "OnADClose")
            listener->OnADClose(arg);
        else
            listener->OnRewardedVideoCompleted(arg);
        return true;
    }
    if (method == "OnError")
        OnError(arg);
    else if (method == "IsValid")
        Answer(arg, _isValidListenerDict);
    else if (method == "IsReady")
        Answer(arg, _isReadyListenerDict);
    else if (method == "OnInitSuccess") {
        // The local copy keeps the listener alive during the call, even if the handler replaces
        // the member.
        if (auto listener = _initListener) listener->OnSuccess();
    } else if (method == "OnInitError")
        OnInitError(arg);
    else if (method == "SendEvent")
        SendEvent(arg);
    else if (method == "SetEventProperty")
        SetEventProperty(arg);
    else if (method == "OnAdImpression") {
        if (!_adImpressionListener) return true;
        if (auto data = AdImpressionData::FromJson(arg)) {
            auto listener = _adImpressionListener;
            listener(*data);
        } else {
            AdLog::Log("{0}: unreadable impression {1}", TAG, arg);
        }
    } else {
        return false;
    }
    return true;
}

// Reads "code:message". "12:timeout:x" gives code 12 and message "timeout", and the third piece is
// ignored. An empty text gives code 0 and message "null"; "abc" gives the same, with a log line
// about the code.
void EventCallback::OnInitError(const std::string& text) {
    if (!_initListener) return;
    AdLog::Log("EventCallbackOnInitError {0}", text);
    int code = 0;
    std::string msg = "null";
    if (!text.empty()) {
        std::vector<std::string_view> pieces;
        std::string_view rest(text);
        for (;;) {
            auto colon = rest.find(':');
            // The piece is stored before the test for the last colon, so there is at least one
            // piece and pieces[0] below exists.
            pieces.push_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest = rest.substr(colon + 1);
        }
        if (auto parsed = ParseInt(pieces[0]))
            code = *parsed;
        else
            AdLog::Log("{0}: init error code is no integer: {1}", TAG, pieces[0]);
        if (pieces.size() >= 2) msg = std::string(pieces[1]);
    }
    auto listener = _initListener;
    listener->OnError(AdError(code, msg));
}

// Needs platform, code and msg, all as JSON strings; the code is a string holding an integer, such
// as "3". If one is absent or of another type, the listener hears nothing and the text is logged.
void EventCallback::OnError(const std::string& json) {
    if (!_iadListener) return;
    auto parsed = engine::JsonUtil::ParseBounded(json, kMessageLimits);
    auto text = [&](const char* key) -> std::optional<std::string> {
        if (!parsed || !parsed->is_object()) return std::nullopt;
        auto it = parsed->find(key);
        if (it == parsed->end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    auto platform = text("platform");
    auto codeText = text("code");
    auto msg = text("msg");
    std::optional<int> code = codeText ? ParseInt(*codeText) : std::nullopt;
    if (!platform || !code || !msg) {
        AdLog::Log("{0}: unreadable error {1}", TAG, json);
        return;
    }
    auto listener = _iadListener;
    listener->OnError(*platform, AdError(*code, *msg));
}

// Splits one flat JSON object into an event name and parameters. {"eventNameKey":"click","n":2}
// becomes event "click" with the single parameter n = 2.
void EventCallback::SendEvent(const std::string& json) {
    if (!AdEventHelper::IsActive()) return;
    if (json.empty()) {
        AdLog::Log("EventCallback SendEvent error: eventJson is null");
        return;
    }
    auto parsed = engine::JsonUtil::ParseBounded(json, kMessageLimits);
    if (!parsed || !parsed->is_object()) {
        AdLog::Log("{0}: unreadable event {1}", TAG, json);
        return;
    }
    std::string name;
    if (auto it = parsed->find(EventNameJsonKey); it != parsed->end()) {
        name = it->is_string() ? it->get<std::string>() : engine::JsonUtil::Dump(*it);
        // Removed so that the name is not sent a second time as a parameter. If the key is absent,
        // the event goes out with an empty name.
        parsed->erase(it);
    }
    Platform::Analyze::AnalyticsParams params;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) params.emplace_back(it.key(), ToAnalyticsValue(*it));
    AdEventHelper::SendEvent(name, params);
}

void EventCallback::SetEventProperty(const std::string& json) {
    if (!AdEventHelper::IsActive()) return;
    if (json.empty()) {
        AdLog::Log("EventCallback SetEventProperty error: propertyJson is null");
        return;
    }
    auto parsed = engine::JsonUtil::ParseBounded(json, kMessageLimits);
    if (!parsed || !parsed->is_object()) {
        AdLog::Log("{0}: unreadable event property {1}", TAG, json);
        return;
    }
    // A missing field becomes an empty text and a value that is not a string becomes its JSON
    // text, so 5 is passed on as "5".
    auto text = [&](const char* key) {
        auto it = parsed->find(key);
        if (it == parsed->end()) return std::string();
        return it->is_string() ? it->get<std::string>() : engine::JsonUtil::Dump(*it);
    };
    AdEventHelper::SetEventProperty(text(EventPropertyKey), text(EventPropertyValue));
}

}  // namespace game::ADSDKv3
