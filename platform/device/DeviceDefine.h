#pragma once
// Device facts and small device services: class of device, notch, splash, country, vibration.
#include <memory>
#include <string>

namespace game {

enum class DeviceLevel : int { None = 0, Low = 1, High = 2 };
enum class AmplitudeType : int { Light = 50, Medium = 120, Heavy = 200 };

class IDeviceImpl {
public:
    virtual ~IDeviceImpl() = default;
    virtual DeviceLevel GetDeviceLevelImpl() = 0;
    virtual bool IsNotchScreenImpl() = 0;
    virtual int GetNotchHeightImpl() = 0;
    virtual void QuitAppImpl() = 0;
    virtual bool HasAmplitudeControl() = 0;
    virtual void HideSplashImpl(int duration) = 0;
    virtual void ShowRatePageImpl() = 0;
    virtual std::string GetCountry() = 0;
    virtual std::string GetDeviceModel() = 0;
};

// Direct calls into the device side.
class AndroidNativeBridge {
public:
    static int GetSDKVersion();
    static bool ShowRateActivity();
    static std::string GetDeviceModel();
    static void InitNotch(bool& isNotch, int& height);
    static void HideSplash(int duration);
    static void MoveTaskToBack();
    static void InitVibrate();
    static bool HasAmplitudeControl();
    static std::string GetCountry();
    // System memory in megabytes.
    static int GetMemoryMB();

private:
    static inline bool _androidVibrator = false;
};

// Fixed platform values, read from the build settings.
class PlatformDefine {
public:
    static std::string AppId();
    static std::string AppStoreUrl();
    static std::string ProductionId();
    // A secret: never log it.
    static std::string GoogleApiKey();
};

class DeviceDefine {
public:
    // Device level from memory: ceil(MB / 1000) below 4 is Low.
    static DeviceLevel LevelForMemory(int memoryMB);

    class DeviceAndroid final : public IDeviceImpl {
    public:
        DeviceAndroid();
        DeviceLevel GetDeviceLevelImpl() override { return _level; }
        bool IsNotchScreenImpl() override { return _isNotch; }
        int GetNotchHeightImpl() override { return _notchHeight; }
        void QuitAppImpl() override { AndroidNativeBridge::MoveTaskToBack(); }
        bool HasAmplitudeControl() override { return AndroidNativeBridge::HasAmplitudeControl(); }
        void HideSplashImpl(int duration) override { AndroidNativeBridge::HideSplash(duration); }
        void ShowRatePageImpl() override {
            if (!AndroidNativeBridge::ShowRateActivity()) OpenURL(PlatformDefine::AppStoreUrl());
        }
        std::string GetCountry() override { return AndroidNativeBridge::GetCountry(); }
        std::string GetDeviceModel() override { return AndroidNativeBridge::GetDeviceModel(); }

    private:
        DeviceLevel _level = DeviceLevel::None;
        bool _isNotch = false;
        int _notchHeight = 0;
    };

    static void Init();
    static DeviceLevel GetDeviceLevel();
    static bool IsNotchScreen();
    static int GetNotchHeight();
    static bool HasAmplitudeControl();
    static std::string GetCountry();
    static std::string GetDeviceModel();
    static void QuitApp();
    static void HideSplash(int duration);
    // The store's in-app rating flow; where it does not show, the store's page of the app.
    static void ShowRateUsPage();
    // Opens an address in the system browser. Only https addresses are handed over; any other is refused
    // with a log line (an address built from settings or ids must never reach the device as something else).
    static bool OpenURL(const std::string& url);
    static bool IsHttpsUrl(const std::string& url);
    static void Release() { _deviceImpl.reset(); }

private:
    static inline std::unique_ptr<IDeviceImpl> _deviceImpl;
};

}  // namespace game
