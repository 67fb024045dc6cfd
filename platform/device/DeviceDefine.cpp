/*
 * Reads device facts and triggers device actions through native calls, and assembles the store
 * address from game settings. DeviceDefine::Init creates one DeviceAndroid, which reads the memory
 * size and notch once and keeps the results. The static DeviceDefine getters then forward to that
 * object, so Init has to run before their answers mean anything.
 */
#include "platform/device/DeviceDefine.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/native/NativeBridge.h"

namespace game {
namespace {

using engine::native::NativeBridge;

engine::native::Value Call(const char* cls, const char* method, engine::native::Args args = {}) {
    return NativeBridge::CallStatic(cls, method, args);
}

}  // namespace

int AndroidNativeBridge::GetSDKVersion() {
    return static_cast<int>(engine::native::AsInteger(Call("android.os.Build$VERSION", "SDK_INT"), 0));
}
bool AndroidNativeBridge::ShowRateActivity() {
    return engine::native::AsBool(Call("com.pellox.plexakit.util.RateUsUtils", "showRateActivity"));
}
std::string AndroidNativeBridge::GetDeviceModel() {
    return engine::native::AsString(Call("com.pellox.plexakit.util.Utils", "getDeviceModel"));
}
// The height is asked for only when a notch is reported; otherwise it is set to 0, so both outputs
// are always written.
void AndroidNativeBridge::InitNotch(bool& isNotch, int& height) {
    isNotch = engine::native::AsBool(Call("com.pellox.plexakit.util.NotchUtils", "isNotchScreen"));
    height = isNotch ? static_cast<int>(
                           engine::native::AsInteger(Call("com.pellox.plexakit.util.NotchUtils", "getSafeArea", {0})))
                     : 0;
}
void AndroidNativeBridge::HideSplash(int duration) {
    Call("com.pellox.plexakit.EngineSplashSDK", "hideSplash", {duration});
}
void AndroidNativeBridge::MoveTaskToBack() {
    Call("android.app.Activity", "moveTaskToBack", {true});
}
// The flag makes this a one-time step: later calls return without creating another native
// vibrator.
void AndroidNativeBridge::InitVibrate() {
    if (_androidVibrator) return;
    Call("com.pellox.keplin.vibration.Vibrate", "newInstance");
    _androidVibrator = true;
}
bool AndroidNativeBridge::HasAmplitudeControl() {
    return engine::native::AsBool(Call("com.pellox.keplin.vibration.Vibrate", "hasAmplitudeControl"));
}
std::string AndroidNativeBridge::GetCountry() {
    return engine::native::AsString(Call("com.pellox.plexakit.util.CountryUtil", "getCountry"));
}
// Gives 0 when the reply is not an integer, which LevelForMemory then rates as Low.
int AndroidNativeBridge::GetMemoryMB() {
    return static_cast<int>(engine::native::AsInteger(Call("engine.SystemInfo", "systemMemorySize"), 0));
}

// Rounds up to whole thousands before comparing: 3000 gives 3 and is Low, while 3001 gives 3.001,
// then 4, and is High. The effective limit is therefore just above 3000 MB, not 4000.
DeviceLevel DeviceDefine::LevelForMemory(int memoryMB) {
    return std::ceil(memoryMB / 1000.0) < 4 ? DeviceLevel::Low : DeviceLevel::High;
}

DeviceDefine::DeviceAndroid::DeviceAndroid() {
    int memory = AndroidNativeBridge::GetMemoryMB();
    _level = LevelForMemory(memory);
    engine::Log::Info("device memory = " + std::to_string(memory));
    AndroidNativeBridge::InitNotch(_isNotch, _notchHeight);
    AndroidNativeBridge::InitVibrate();
}

// A repeated call replaces the object, so memory and notch are read again.
void DeviceDefine::Init() {
    _deviceImpl = std::make_unique<DeviceAndroid>();
}
// Before Init the level is None, which is distinct from Low. The other getters fall back to false,
// 0 or an empty string in the same way, and the actions do nothing.
DeviceLevel DeviceDefine::GetDeviceLevel() {
    return _deviceImpl ? _deviceImpl->GetDeviceLevelImpl() : DeviceLevel::None;
}
bool DeviceDefine::IsNotchScreen() {
    return _deviceImpl && _deviceImpl->IsNotchScreenImpl();
}
int DeviceDefine::GetNotchHeight() {
    return _deviceImpl ? _deviceImpl->GetNotchHeightImpl() : 0;
}
bool DeviceDefine::HasAmplitudeControl() {
    return _deviceImpl && _deviceImpl->HasAmplitudeControl();
}
std::string DeviceDefine::GetCountry() {
    return _deviceImpl ? _deviceImpl->GetCountry() : std::string();
}
std::string DeviceDefine::GetDeviceModel() {
    return _deviceImpl ? _deviceImpl->GetDeviceModel() : std::string();
}
void DeviceDefine::QuitApp() {
    if (_deviceImpl) _deviceImpl->QuitAppImpl();
}
void DeviceDefine::HideSplash(int duration) {
    if (_deviceImpl) _deviceImpl->HideSplashImpl(duration);
}
void DeviceDefine::ShowRateUsPage() {
    if (_deviceImpl) _deviceImpl->ShowRatePageImpl();
}

bool DeviceDefine::IsHttpsUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // Refuses spaces, control characters and DEL anywhere in the text. Reading bytes as unsigned
    // keeps those from 0x80 up out of the lower range, so they pass.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// True means the address was handed to the native side, not that a page opened.
bool DeviceDefine::OpenURL(const std::string& url) {
    if (!IsHttpsUrl(url)) {
        D::Error("[DeviceDefine] OpenURL refused, not an https address: \"{0}\"", url);
        return false;
    }
    NativeBridge::CallStatic("engine.Application", "openURL", {url});
    return true;
}

std::string PlatformDefine::AppId() {
    return GameSettings::GetString("AppId");
}
std::string PlatformDefine::AppStoreUrl() {
    // Inside the referrer, %3D stands for '=' and %26 for '&'. Unescaped, the '&' would end the
    // referrer value and turn utm_medium into a separate parameter of the store address.
    return GameSettings::GetString("StoreWebUrl") + "/store/apps/details?id=" + AppId() +
           "&referrer=utm_source%3DAboutRateUs%26utm_medium%3Dcpi";
}
std::string PlatformDefine::ProductionId() {
    return GameSettings::GetString("ProductionId");
}
std::string PlatformDefine::GoogleApiKey() {
    return GameSettings::GetString("GoogleApiKey");
}

}  // namespace game
