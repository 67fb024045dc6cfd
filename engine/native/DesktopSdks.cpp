/*
 * Registers the small device services here, then gathers the other SDK groups behind one call.
 * Most handlers turn a method name into a setting with a default, read at the time of the call.
 * Those that owe the game a callback take the receiver's name from the first argument and reply
 * through the device. Web addresses pass a check before they reach the host's opener.
 */
#include "engine/native/DesktopSdks.h"

#include <cctype>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/native/DesktopAbTest.h"
#include "engine/native/DesktopAds.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DesktopPush.h"
#include "engine/native/DesktopReports.h"
#include "engine/native/DesktopSupport.h"

namespace engine::native {
namespace {

// Wraps the typed read in a Value, so a missing or wrongly typed setting gives the fallback.
Value Int(const DesktopDevice& d, const char* key, long long fallback) {
    return Value(d.Integer(key, fallback));
}

Value Text(const DesktopDevice& d, const char* key, const char* fallback) {
    return Value(d.Text(key, fallback));
}

}  // namespace

bool IsHttpsAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    // One argument for the opener, never an option or a second line.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // Bytes from 0x80 up are accepted, so UTF-8 text in an address does not refuse it.
    return true;
}

void OpenDesktopUrl(const DesktopDevice& device, const std::string& url) {
    if (!IsHttpsAddress(url)) {
        // The refused text stays out of the message, as it may hold line breaks.
        Log::Error("[Device] openURL refused: only https addresses open");
        return;
    }
    auto& open = GetHostServices().openUrl;
    // Both are needed: a host that supplies an opener, and the setting, which is off by default.
    // Otherwise the address is only logged.
    if (open && device.Flag("browser.open", false)) {
        Log::Info("[Device] openURL " + url);
        open(url);
    } else {
        Log::Info("[Device] openURL " + url + " (not opened: no window, or \"browser.open\" is off)");
    }
}

// Registering reads no settings; each handler reads them when called, so changes merged later
// still take effect.
void RegisterDesktopDeviceServices(DesktopDevice& device) {
    device.RegisterClass("engine.SystemInfo", [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
        return m == "systemMemorySize" ? Int(d, "memoryMB", 4096) : Value();
    });
    device.RegisterClass("android.os.Build$VERSION", [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
        return m == "SDK_INT" ? Int(d, "androidApiLevel", 33) : Value();
    });
    device.RegisterClass("com.pellox.plexakit.util.NotchUtils",
                         [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
                             // One setting drives both answers, so they cannot disagree: 60 gives
                             // true and 60, while 0 gives false and 0.
                             long long h = AsInteger(Int(d, "notchHeight", 0));
                             if (m == "isNotchScreen") return h > 0;
                             if (m == "getSafeArea") return h;
                             return {};
                         });
    device.RegisterClass("com.pellox.plexakit.util.CountryUtil",
                         [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
                             return m == "getCountry" ? Text(d, "country", "US") : Value();
                         });
    device.RegisterClass("com.pellox.plexakit.util.Utils",
                         [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
                             return m == "getDeviceModel" ? Text(d, "deviceModel", "Desktop") : Value();
                         });
    // No store on the desktop: the in-app rating flow answers "not shown" unless the settings say otherwise,
    // and the game falls back on the store's page.
    device.RegisterClass("com.pellox.plexakit.util.RateUsUtils",
                         [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
                             return m == "showRateActivity" ? Value(d.Flag("rate.inAppFlow", false)) : Value();
                         });
    device.RegisterClass("com.pellox.plexakit.EngineSplashSDK",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
    device.RegisterClass("com.pellox.keplin.vibration.Vibrate",
                         [](DesktopDevice&, const std::string& m, const Args&) -> Value {
                             // An explicit false rather than the empty result; the other vibration
                             // calls do nothing.
                             return m == "hasAmplitudeControl" ? Value(false) : Value();
                         });
    device.RegisterClass("engine.Application", [](DesktopDevice& d, const std::string& m, const Args& args) -> Value {
        if (m == "absoluteURL") return Text(d, "launchUrl", "");
        // Registering the receiver is what schedules the links, so their delays count from this
        // call, and registering again schedules the whole list again.
        if (m == "setDeepLinkReceiver" && !args.empty()) {
            // Links "opened" while the game runs: [{"url": ..., "seconds": ...}, ...].
            for (const Json& link : d.List("runtimeLinks")) {
                if (!link.is_object() || !link.contains("url") || !link["url"].is_string()) continue;
                double seconds =
                    link.contains("seconds") && link["seconds"].is_number() ? link["seconds"].get<double>() : 0;
                d.Reply(AsString(args[0]), "OnDeepLinkActivated", link["url"].get<std::string>(), seconds);
            }
        }
        // A missing argument becomes an empty string, which the address check refuses by its
        // length. The caller gets the empty result whether or not the address opened.
        if (m == "openURL") OpenDesktopUrl(d, args.empty() ? std::string() : AsString(args[0]));
        return {};
    });
    device.RegisterClass("android.app.Activity", [](DesktopDevice&, const std::string& m, const Args&) -> Value {
        if (m == "moveTaskToBack") {
            // The host may supply no minimise function, so it is tested before the call.
            if (auto& minimise = GetHostServices().minimise) {
                minimise();
            } else {
                Log::Info("[Device] the app goes to the background (no window to minimise)");
            }
        }
        // Given for every method of this class, and whether or not a window was minimised.
        return true;
    });
    device.RegisterClass("com.quintaris.engine.nelvar.NelvarHelper",
                         [](DesktopDevice& d, const std::string& m, const Args& args) -> Value {
                             // The id goes to the receiver named in the first argument, not back
                             // as the result; without a receiver nothing is sent.
                             if (m == "generate" && !args.empty()) {
                                 std::string id = AsString(Text(d, "nelvar.id", "desktop-device-0001"));
                                 double seconds = d.Seconds("nelvar.seconds", 0.05);
                                 d.Reply(AsString(args[0]), "OnGenerate", id, seconds);
                             }
                             return {};
                         });
    // This class and the next accept every call and answer with the empty result.
    device.RegisterClass("com.quintaris.engine.dravik.BridgeSettings",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
    device.RegisterClass("com.quintaris.engine.dravik.QuintarisDravikBridge",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
}

// The push, social, crash-report and support registrations each create new state, so two devices
// in one process share none of it.
void RegisterDesktopSdks(DesktopDevice& device) {
    RegisterDesktopDeviceServices(device);
    RegisterDesktopAnalytics(device);
    RegisterDesktopSocial(device);
    RegisterDesktopCrashReports(device);
    RegisterDesktopAbTest(device);
    RegisterDesktopAds(device);
    RegisterDesktopPush(device);
    RegisterDesktopSupport(device);
}

}  // namespace engine::native
