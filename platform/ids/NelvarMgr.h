#pragma once
// The device id: asked of the native device-id SDK at start-up; callers wait for it or read it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

class NelvarSettings {
public:
    NelvarSettings& SetDebug(bool v) {
        _isDebug = v;
        return *this;
    }
    NelvarSettings& SetUuid(std::string v) {
        _uuid = std::move(v);
        return *this;
    }
    bool IsDebug() const { return _isDebug; }
    const std::string& GetUuid() const { return _uuid; }

private:
    bool _isDebug = false;
    std::string _uuid;
};

class INelvar {
public:
    virtual ~INelvar() = default;
    virtual void Init(bool isDebug, const std::string& uuid) = 0;
    virtual void Generate(std::function<void(const std::string&)> onGenerate) = 0;
};

class AndroidNelvar final : public INelvar {
public:
    static constexpr const char* JavaClassName = "com.quintaris.engine.nelvar.NelvarHelper";
    void Init(bool isDebug, const std::string& uuid) override;
    void Generate(std::function<void(const std::string&)> onGenerate) override;
};

class NelvarCallbackListener : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(NelvarCallbackListener)
public:
    static constexpr const char* ObjectName = "NelvarCallbackListener";
    static std::string GetListenerObjectName();
    static void SetListener(std::function<void(const std::string&)> onGenerate);
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
    static void ResetForTests();

private:
    static inline engine::Handle<engine::Node> _listenerObject;
    // Kept by the listener object itself, so it goes with it.
    std::function<void(const std::string&)> _listener;
};

class NelvarManager {
public:
    static void Init(const NelvarSettings& settings);
    static void Generate(std::function<void(const std::string&)> onGenerate);
    // Null until the first id arrived.
    static const std::optional<std::string>& GetNelvar() { return _currentNelvar; }
    static void ResetForTests();

private:
    static inline std::optional<NelvarSettings> _settings;
    static inline std::unique_ptr<INelvar> _nelvar;
    static inline std::optional<std::string> _currentNelvar;
};

class NelvarMgr {
public:
    static inline NelvarMgr* Inst = nullptr;
    static NelvarMgr* Create(bool isDebug);
    static void Release();
    void Init(bool isDebug);
    // At once when the id is known, else when it arrives (once).
    void GetNelvarAsync(std::function<void(const std::string&)> callback);
    // Empty until the first id arrived.
    std::string GetNelvar() const { return NelvarManager::GetNelvar().value_or(""); }

private:
    void OnGenerateNelvar(const std::string& id);
    std::string _nelvar;
    std::vector<std::function<void(const std::string&)>> _onNelvarCallback;
};

}  // namespace game
