#include "engine/native/DesktopSdks.h"

#include "engine/native/DesktopAbTest.h"
#include "engine/native/DesktopAds.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DesktopPush.h"
#include "engine/native/DesktopReports.h"
#include "engine/native/DesktopSupport.h"

namespace engine::native {
namespace {

Value Int(const DesktopDevice& d, const char* key, long long fallback) {
    return Value(d.Integer(key, fallback));
}

Value Text(const DesktopDevice& d, const char* key, const char* fallback) {
    return Value(d.Text(key, fallback));
}

}  // namespace

void RegisterDesktopDeviceServices(DesktopDevice& device) {
    device.RegisterClass("engine.SystemInfo", [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
        return m == "systemMemorySize" ? Int(d, "memoryMB", 4096) : Value();
    });
    device.RegisterClass("android.os.Build$VERSION", [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
        return m == "SDK_INT" ? Int(d, "androidApiLevel", 33) : Value();
    });
    device.RegisterClass("com.pellox.plexakit.util.NotchUtils",
                         [](DesktopDevice& d, const std::string& m, const Args&) -> Value {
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
    device.RegisterClass("com.pellox.plexakit.util.RateUsUtils",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return true; });
    device.RegisterClass("com.pellox.plexakit.EngineSplashSDK",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
    device.RegisterClass("com.pellox.keplin.vibration.Vibrate",
                         [](DesktopDevice&, const std::string& m, const Args&) -> Value {
                             return m == "hasAmplitudeControl" ? Value(false) : Value();
                         });
    device.RegisterClass("engine.Application", [](DesktopDevice& d, const std::string& m, const Args& args) -> Value {
        if (m == "absoluteURL") return Text(d, "launchUrl", "");
        if (m == "setDeepLinkReceiver" && !args.empty()) {
            // Links "opened" while the game runs: [{"url": ..., "seconds": ...}, ...].
            for (const Json& link : d.List("runtimeLinks")) {
                if (!link.is_object() || !link.contains("url") || !link["url"].is_string()) continue;
                double seconds =
                    link.contains("seconds") && link["seconds"].is_number() ? link["seconds"].get<double>() : 0;
                d.Reply(AsString(args[0]), "OnDeepLinkActivated", link["url"].get<std::string>(), seconds);
            }
        }
        return {};  // openURL
    });
    device.RegisterClass("android.app.Activity",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return true; });
    device.RegisterClass("com.quintaris.engine.nelvar.NelvarHelper",
                         [](DesktopDevice& d, const std::string& m, const Args& args) -> Value {
                             if (m == "generate" && !args.empty()) {
                                 std::string id = AsString(Text(d, "nelvar.id", "desktop-device-0001"));
                                 double seconds = d.Seconds("nelvar.seconds", 0.05);
                                 d.Reply(AsString(args[0]), "OnGenerate", id, seconds);
                             }
                             return {};
                         });
    device.RegisterClass("com.quintaris.engine.dravik.BridgeSettings",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
    device.RegisterClass("com.quintaris.engine.dravik.QuintarisDravikBridge",
                         [](DesktopDevice&, const std::string&, const Args&) -> Value { return {}; });
}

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
