/*
 * Joins the asynchronous native side to C++ callbacks. A caller asks a static function for a
 * notify name, passes that name over the native bridge, and the messages sent to it arrive in
 * OnNativeMessage on the matching object. Yes/no questions also get an id, which the native side
 * sends back so that the right callback is found.
 */
#pragma once
// Receivers of the ad SDK's messages: one object per placement ("EventCallback_<placement>") and one
// general object ("EventCallback_Listener") for the start result, events and impressions.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"
#include "platform/ads/IADListener.h"

namespace game::ADSDKv3 {

class EventCallback : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(EventCallback)
public:
    using BoolCallback = std::function<void(bool)>;
    static constexpr const char* TAG = "EventCallback";
    static constexpr const char* EventNameJsonKey = "eventNameKey";
    static constexpr const char* EventPropertyKey = "EventPropertyKey";
    static constexpr const char* EventPropertyValue = "EventPropertyValue";
    static constexpr const char* NamePrefix = "EventCallback_";
    static constexpr const char* ListenerName = "EventCallback_Listener";

    // The listener is shared, and the receiver holds it until it is replaced or RemoveAdListener
    // is called.
    static std::string GetAdListenerNotifyName(const std::string& placementId, std::shared_ptr<IADListener> listener);
    static std::string GetInitListenerNotifyName(std::shared_ptr<IInitListener> listener);
    static std::string GetAdImpressionListenerNotifyName(AdImpressionListener listener);
    static std::string GetEventListenerNotifyName();
    // `id` is an output: pass it to the native side along with the returned name. It is 0 when no
    // receiver could be made.
    static std::string GetIsValidListenerNotifyName(const std::string& placementId, BoolCallback callback, int& id);
    static std::string GetIsReadyListenerNotifyName(const std::string& placementId, BoolCallback callback, int& id);
    static void RemoveAdListener(const std::string& placementId);
    // The receiver under `key` (a placement id or "EventCallback_Listener"), or null.
    static EventCallback* Find(const std::string& key);
    static void ResetForTests();

    void SetPlacementId(std::string id) { _placementId = std::move(id); }
    void SetInitListener(std::shared_ptr<IInitListener> l) { _initListener = std::move(l); }
    void SetAdListener(std::shared_ptr<IADListener> l) { _iadListener = std::move(l); }
    void SetAdImpressionListener(AdImpressionListener l) { _adImpressionListener = std::move(l); }

    // Returns false only for a method name it does not know.
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;

    // The dictionary key, which for the general receiver is ListenerName rather than a placement.
    std::string _placementId;
    std::shared_ptr<IInitListener> _initListener;
    std::shared_ptr<IADListener> _iadListener;
    AdImpressionListener _adImpressionListener;
    // The last id given out; it is raised before each use.
    int isValidCallbackIndex = 0;
    // Questions still open, by id. An entry leaves the map just before its callback runs, so a
    // callback may ask again from inside.
    std::unordered_map<int, BoolCallback> _isValidListenerDict;
    int isReadyCallbackIndex = 0;
    std::unordered_map<int, BoolCallback> _isReadyListenerDict;

private:
    // Made on first use; null when no player runs.
    static EventCallback* GetOrCreate(const std::string& key, const std::string& objectName);
    static int Register(int& index, std::unordered_map<int, BoolCallback>& dict, BoolCallback callback);
    // Shared by both kinds of question; the caller picks the map.
    static void Answer(const std::string& payload, std::unordered_map<int, BoolCallback>& dict);
    void OnInitError(const std::string& text);
    void OnError(const std::string& json);
    void SendEvent(const std::string& json);
    void SetEventProperty(const std::string& json);

    // Keyed by placement id, or by ListenerName for the general receiver. A handle can outlast its
    // object, so check Get() for null before use.
    static inline std::map<std::string, engine::Handle<EventCallback>> _dictionary;
};

}  // namespace game::ADSDKv3
