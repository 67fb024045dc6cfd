/*
 * Declares the path from the game to the SDK: DravikMgr fills a DravikSettings, QuintarisDRAVIK
 * holds the bridge and the message receiver, and AndroidDravikBridge makes the Java calls. Replies
 * come back through DravikMsgReceiver. DravikMgr itself keeps no state beyond its Inst pointer.
 */
#pragma once
// Attribution and lifetime value: hands the native SDK the app's identity, install time and the
// install's attribution data.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/io/Json.h"
#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

// Each setter returns the object itself, so DravikMgr::Init can chain the calls on a temporary and
// pass the result straight on.
class DravikSettings {
public:
    DravikSettings& SetDebug(bool v) { _isDebug = v; return *this; }
    DravikSettings& SetShowLog(bool v) { _isShowLog = v; return *this; }
    DravikSettings& SetProductionId(std::string v) { _productionId = std::move(v); return *this; }
    DravikSettings& SetInstallTime(engine::DateTime t) { _installTime = t; return *this; }
    bool IsDebug() const { return _isDebug; }
    bool IsShowLog() const { return _isShowLog; }
    const std::string& GetProductionId() const { return _productionId; }
    // Whole milliseconds from 1970-01-01 00:00 local time to the install time.
    long long GetInstallTime() const;

private:
    bool _isDebug = false;
    bool _isShowLog = false;
    std::string _productionId;
    engine::DateTime _installTime;
};

// QuintarisDRAVIK deletes the bridge through this type, hence the virtual destructor.
class IDravikBridge {
public:
    virtual ~IDravikBridge() = default;
    virtual void Init(const DravikSettings& settings) = 0;
    virtual void SetAfData(const engine::Json& dic) = 0;
};

class AndroidDravikBridge final : public IDravikBridge {
public:
    // Java class names are given as text, so a rename on the Java side is not noticed when this
    // code is compiled.
    static constexpr const char* SettingsClass = "com.quintaris.engine.dravik.BridgeSettings";
    static constexpr const char* BridgeClass = "com.quintaris.engine.dravik.QuintarisDravikBridge";
    void Init(const DravikSettings& settings) override;
    void SetAfData(const engine::Json& dic) override;
};

class DravikMsgReceiver : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(DravikMsgReceiver)
public:
    static constexpr const char* ObjectName = "DravikMsgReceiver";
    static constexpr const char* MsgReceiverLTVMethodName = "GetLTV";
    static DravikMsgReceiver* Create();
    // Replaces an earlier listener that has not yet been called.
    void SetLTVListener(std::function<void(double)> action) { _action = std::move(action); }
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;

private:
    std::function<void(double)> _action;
};

class QuintarisDRAVIK {
public:
    static void Init(const DravikSettings& settings);
    static void SetAfData(const engine::Json& dic);
    static void ResetForTests();

private:
    static inline std::unique_ptr<IDravikBridge> _bridge;
    // A handle and not an owning pointer, because the component belongs to its scene node.
    static inline engine::Handle<DravikMsgReceiver> _receiver;
};

class DravikMgr {
public:
    // Owned by Create and Release: Create deletes the previous manager first, so pointers kept
    // from before it are no longer valid.
    static inline DravikMgr* Inst = nullptr;
    static DravikMgr* Create(bool isDebug, engine::DateTime installTime);
    static void Release();
    void Init(bool isDebug, engine::DateTime installTime);
};

}  // namespace game
