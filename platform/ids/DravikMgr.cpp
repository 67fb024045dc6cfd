/*
 * Passes settings and attribution data to the Java side and takes a lifetime value back as a
 * native message. DravikMgr::Create leads to QuintarisDRAVIK::Init, which sets up the bridge and
 * the receiver object; the attribution data follows when AnalyzeMgr delivers it. The bridge and
 * the receiver handle are static, so they outlive a released DravikMgr.
 */
#include "platform/ids/DravikMgr.h"

#include <charconv>

#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"

namespace game {

using engine::native::NativeBridge;

long long DravikSettings::GetInstallTime() const {
    // The stored install time is local; the epoch is taken in the same zone.
    engine::DateTime epoch = engine::DateTime::FromParts(1970, 1, 1);
    // An install at 1970-01-02 00:00 local time gives 86400000; the cast drops a fraction of a
    // millisecond.
    return static_cast<long long>((_installTime - epoch).TotalMilliseconds());
}

void AndroidDravikBridge::Init(const DravikSettings& settings) {
    NativeBridge::CallStatic(SettingsClass, "setProductionId", {settings.GetProductionId()});
    NativeBridge::CallStatic(SettingsClass, "setDebug", {settings.IsDebug()});
    NativeBridge::CallStatic(SettingsClass, "setShowLog", {settings.IsShowLog()});
    NativeBridge::CallStatic(SettingsClass, "setInstallTime", {settings.GetInstallTime()});
    NativeBridge::CallStatic(BridgeClass, "init");
}

void AndroidDravikBridge::SetAfData(const engine::Json& dic) {
    // Anything but a JSON object is sent as an empty object.
    NativeBridge::CallStatic(BridgeClass, "setAfData", {engine::JsonUtil::Dump(dic.is_object() ? dic : engine::Json::object())});
}

DravikMsgReceiver* DravikMsgReceiver::Create() {
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    return player->GetScene().CreateNode(ObjectName)->AddComponent<DravikMsgReceiver>();
}

bool DravikMsgReceiver::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method != MsgReceiverLTVMethodName) return false;
    if (!_action) return true;
    double value = 0;
    // A value such as "12.5x" stops the parser before the end and is dropped, with the listener
    // kept for the next message.
    auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
    if (ec != std::errc() || ptr != arg.data() + arg.size()) return true;  // not a number: dropped
    // Cleared before the call, so one listener hears one value and may register a new one while it
    // runs.
    auto action = std::move(_action);
    _action = nullptr;
    action(value);
    return true;
}

void QuintarisDRAVIK::Init(const DravikSettings& settings) {
    if (!_bridge) {
        _bridge = std::make_unique<AndroidDravikBridge>();
        _bridge->Init(settings);
    }
    // Create gives null without a running player, so a later Init tries again, while the bridge
    // keeps its first settings.
    if (!_receiver) _receiver = DravikMsgReceiver::Create();
}

void QuintarisDRAVIK::SetAfData(const engine::Json& dic) {
    if (_bridge) _bridge->SetAfData(dic);
}

void QuintarisDRAVIK::ResetForTests() {
    _bridge.reset();
    _receiver.Reset();
}

DravikMgr* DravikMgr::Create(bool isDebug, engine::DateTime installTime) {
    Release();
    Inst = new DravikMgr();
    Inst->Init(isDebug, installTime);
    return Inst;
}

void DravikMgr::Release() {
    delete Inst;
    Inst = nullptr;
}

void DravikMgr::Init(bool isDebug, engine::DateTime installTime) {
    QuintarisDRAVIK::Init(DravikSettings()
                              .SetProductionId(PlatformDefine::ProductionId())
                              .SetDebug(isDebug)
                              .SetShowLog(isDebug)
                              .SetInstallTime(installTime));
    // Runs after Init because SetAfData drops the data while there is no bridge.
    AnalyzeMgr::GetAfDicAsync([](const engine::Json& dic) { QuintarisDRAVIK::SetAfData(dic); });
}

}  // namespace game
