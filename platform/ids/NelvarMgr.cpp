/*
 * Asks the native SDK for a device id and hands it to the callers waiting for it. NelvarMgr::Init
 * sets up NelvarManager and then calls Generate; the reply comes as a message to a scene object,
 * passes through NelvarManager, which stores it, and ends in OnGenerateNelvar, which answers the
 * waiting callbacks. The listener handle and the stored id are static and outlive a released
 * NelvarMgr.
 */
#include "platform/ids/NelvarMgr.h"

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "platform/analytics/AnalyzeMgr.h"

namespace game {

void AndroidNelvar::Init(bool isDebug, const std::string& uuid) {
    engine::native::NativeBridge::CallStatic(JavaClassName, "init", {std::string("application"), isDebug, uuid});
}

void AndroidNelvar::Generate(std::function<void(const std::string&)> onGenerate) {
    // Set before the native call, so a quick reply finds its listener.
    NelvarCallbackListener::SetListener(std::move(onGenerate));
    engine::native::NativeBridge::CallStatic(JavaClassName, "generate",
                                             {NelvarCallbackListener::GetListenerObjectName()});
}

std::string NelvarCallbackListener::GetListenerObjectName() {
    if (!_listenerObject) {
        if (engine::Player* player = engine::Player::Current()) {
            engine::Node* node = player->GetScene().CreateNode(ObjectName);
            node->AddComponent<NelvarCallbackListener>();
            _listenerObject = node;
        }
    }
    // The name is returned even when no player is running and no object was made.
    return ObjectName;
}

void NelvarCallbackListener::SetListener(std::function<void(const std::string&)> onGenerate) {
    // Makes the listener object if needed; without a running player the handle stays empty and the
    // callback is dropped.
    GetListenerObjectName();
    engine::Node* node = _listenerObject.Get();
    if (auto* listener = node ? node->GetComponent<NelvarCallbackListener>() : nullptr)
        listener->_listener = std::move(onGenerate);
}

bool NelvarCallbackListener::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method != "OnGenerate") return false;
    if (_listener) {
        // A copy, since the callback may replace the registered listener while it is running.
        auto listener = _listener;  // stays registered: a later id repeats the chain
        listener(arg);
    }
    return true;
}

void NelvarCallbackListener::ResetForTests() {
    if (engine::Node* node = _listenerObject.Get())
        if (auto* listener = node->GetComponent<NelvarCallbackListener>()) listener->_listener = nullptr;
    _listenerObject.Reset();
}

void NelvarManager::Init(const NelvarSettings& settings) {
    _nelvar = std::make_unique<AndroidNelvar>();
    _settings = settings;
    _nelvar->Init(settings.IsDebug(), settings.GetUuid());
}

void NelvarManager::Generate(std::function<void(const std::string&)> onGenerate) {
    if (!_nelvar || !_settings) {
        engine::Log::Error("NelvarManager need init first.");
        return;
    }
    _nelvar->Generate([onGenerate = std::move(onGenerate)](const std::string& id) {
        // Stored before the callback runs, so GetNelvar already gives the new id inside it.
        _currentNelvar = id;
        if (onGenerate) onGenerate(id);
    });
}

void NelvarManager::ResetForTests() {
    _settings.reset();
    _nelvar.reset();
    _currentNelvar.reset();
    NelvarCallbackListener::ResetForTests();
}

NelvarMgr* NelvarMgr::Create(bool isDebug) {
    Release();
    Inst = new NelvarMgr();
    Inst->Init(isDebug);
    return Inst;
}

void NelvarMgr::Release() {
    if (Inst) NelvarCallbackListener::SetListener(nullptr);  // a late id must not reach a gone manager
    delete Inst;
    Inst = nullptr;
}

void NelvarMgr::Init(bool isDebug) {
    NelvarManager::Init(NelvarSettings().SetDebug(isDebug).SetUuid(AnalyzeMgr::GetUuid()));
    NelvarManager::Generate([this](const std::string& id) { OnGenerateNelvar(id); });
}

void NelvarMgr::GetNelvarAsync(std::function<void(const std::string&)> callback) {
    if (!callback) return;
    if (_nelvar.empty())
        _onNelvarCallback.push_back(std::move(callback));
    else
        callback(_nelvar);
}

void NelvarMgr::OnGenerateNelvar(const std::string& id) {
    _nelvar = id;
    // Taken out first, so a callback that asks again during the loop cannot change the list being
    // walked. Once a non-empty id is set, such a request is answered at once.
    auto waiting = std::move(_onNelvarCallback);
    _onNelvarCallback.clear();
    for (auto& cb : waiting) cb(id);
}

}  // namespace game
