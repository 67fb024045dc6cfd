// device.json is the player's own file (in the save folder): whatever it holds, every native answer of
// the desktop device comes from a well-typed value or its default, and nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopAbTest.h"
#include "engine/native/DesktopAds.h"
#include "engine/native/DesktopAnalytics.h"
#include "engine/native/DesktopDevice.h"
#include "engine/native/DesktopPush.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DesktopSupport.h"
#include "engine/native/DeviceLog.h"
#include "engine/net/Reachability.h"

namespace {

// One static call to make on the device. The two names are kept as bare pointers, so the strings
// behind them must outlive the list; the arguments are owned by the vector.
struct Call {
    const char* className;
    const char* method;
    std::vector<engine::native::Value> args;
};

// The list is built on the first call and shared by later inputs. Calls run in list order, so the
// ad listener is set before the ad init, while the A/B test and support classes get their init
// first.
const std::vector<Call>& Calls() {
    using namespace engine::native;
    static const std::vector<Call> calls = {
        {"engine.SystemInfo", "systemMemorySize", {}},
        {"android.os.Build$VERSION", "SDK_INT", {}},
        {"com.pellox.plexakit.util.NotchUtils", "isNotchScreen", {}},
        {"com.pellox.plexakit.util.NotchUtils", "getSafeArea", {}},
        {"com.pellox.plexakit.util.CountryUtil", "getCountry", {}},
        {"com.pellox.plexakit.util.Utils", "getDeviceModel", {}},
        {"engine.Application", "absoluteURL", {}},
        {"com.quintaris.engine.nelvar.NelvarHelper", "generate", {std::string("Nelvar")}},
        {kAnalyticsClass, "getUUID", {}},
        {kAnalyticsClass, "getAfConversionData", {}},
        {kAbTestClass, "init", {}},
        {kAbTestClass, "getAbTestData", {}},
        {kAbTestClass, "getExperimentValue", {std::string("level_bonus")}},
        {kAbTestClass, "getAllTag", {}},
        {kAbTestClass, "getGroupId", {}},
        {kAbTestClass, "getCountry", {}},
        {kAdSdkSettingsClass, "setInitListenerCallback", {std::string("Ads")}},
        {kAdSdkClass, "init", {}},
        {kAdSdkClass, "getBannerHeightPixel", {}},
        {kPushClass, "isPermissionEnabled", {}},
        {kPushClass, "requestPushPermission", {}},
        {kSupportClass, "init", {}},
        {kSupportClass, "setOnAIHelpInitializedCallback", {std::string("Support")}},
        {kSupportClass, "startUnreadMessageCountPolling", {std::string("Support")}},
        {kSupportClass, "show", {}},
    };
    return calls;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once, on the first input, and never deleted: the same player serves every later
    // input, so whatever one run leaves in it is still there for the next.
    static engine::Player* player = [] {
        engine::Log::SetEnabled(false);
        engine::native::DeviceLog::Open("");
        return new engine::Player();
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // As LoadSettings reads each file.
    auto json = engine::JsonUtil::ParseBounded(text, {1u << 20, 16});
    // Text that does not parse, or whose top level is not an object (such as [1]), ends here,
    // before anything is attached.
    if (!json || !json->is_object()) return 0;
    // A new device for each input, so settings merged from one input do not carry over to the
    // next.
    engine::native::DesktopDevice device;
    device.MergeSettings(*json);
    engine::native::RegisterDesktopSdks(device);
    engine::native::NativeBridge::Attach(*player, &device);
    engine::Reachability::SetFromDeviceSettings(device.Settings());
    // The answers are dropped: a call fails the run only by crashing or by letting an exception
    // out.
    for (const auto& call : Calls()) device.CallStatic(call.className, call.method, call.args);
    player->RunFrame(10.0f);  // the answers arrive (and leave the queue)
    // The bridge was given the address of the local device, so it must be detached before the
    // return destroys it, and after the frame that delivers the answers.
    engine::native::NativeBridge::Detach();
    return 0;
}
