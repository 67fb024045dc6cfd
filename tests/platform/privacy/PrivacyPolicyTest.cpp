/*
 * Checks when the player must be shown the privacy page, how the answer is kept, and how the
 * device's consent dialogs report back. The page check is a routine, so it is run over a few
 * frames and judged by whether it has ended or is still waiting. Answers live in the preference
 * store, which the fixture points at a temporary directory for each test. The geography tests feed
 * replies in directly or from a local server, and the last two tests send messages through the
 * native bridge to the receiving objects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopDevice.h"
#include "engine/native/DeviceLog.h"
#include "platform/privacy/ATTDialog.h"
#include "platform/privacy/ATTEventHelper.h"
#include "platform/privacy/PrivacyPolicyManager.h"
#include "platform/privacy/iOSAdTracking.h"
#include "tests/support/LoopbackHttp.h"

using namespace game;

namespace {

// An empty component, needed only because a routine has to be started on a component.
struct Host : engine::Component {
    ENGINE_COMPONENT(Host)
};

struct PrivacyFixture : ::testing::Test {
    std::string dir, previous;
    // The path is changed before the shared store is reset, so that the store is next opened in
    // the new directory and the real preferences stay untouched. The template must be a writable
    // array, since mkdtemp fills in the X characters in place.
    void SetUp() override {
        char tmpl[] = "/tmp/ws-privacy-XXXXXX";
        dir = mkdtemp(tmpl);
        previous = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(dir);
        engine::PrefStore::ResetShared();
        PrivacyPolicyManager::ResetForTests();
        D::IsDebug = true;
    }
    // The old path is put back and the shared store dropped before the directory is deleted, so
    // the store is no longer tied to it when it goes.
    void TearDown() override {
        engine::Paths::SetPersistentDataPath(previous);
        engine::PrefStore::ResetShared();
        PrivacyPolicyManager::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    // Runs the check for `frames` frames; true when it ended.
    bool Check(const std::string& country, int* shown, int frames = 5) {
        // Each call gets its own player, so whatever a second check remembers comes from the
        // manager or the preference store, not from the scene. A check still waiting after its
        // frames ends with this player.
        engine::Player player;
        auto* host = player.GetScene().CreateNode("h")->AddComponent<Host>();
        engine::RoutineId id =
            host->StartRoutine(PrivacyPolicyManager::CheckCustomPolicy(country, [shown] { ++*shown; }));
        // The loop stops early once the routine ends; a routine that waits for consent uses up all
        // the frames and makes the result false.
        for (int i = 0; i < frames && player.Routines().IsRunning(id); ++i) player.RunFrame(1 / 60.0f);
        return !player.Routines().IsRunning(id);
    }
};

}  // namespace

TEST_F(PrivacyFixture, ListedCountriesWaitForConsentAndAreAskedOnlyOnce) {
    int shown = 0;
    // False here means that the page was shown and the routine is still waiting, as nobody has
    // agreed yet.
    EXPECT_FALSE(Check("DE", &shown));
    EXPECT_EQ(shown, 1);
    PrivacyPolicyManager::Agree();
    EXPECT_TRUE(Check("DE", &shown));
    EXPECT_EQ(shown, 1);  // agreed: no second page
    EXPECT_EQ(engine::PrefStore::Shared().GetInt(PrivacyPolicyDefine::AcceptedKey), 1);
}

TEST_F(PrivacyFixture, OtherCountriesAreSkippedForGood) {
    int shown = 0;
    EXPECT_TRUE(Check("JP", &shown));
    EXPECT_TRUE(PrivacyPolicyManager::HasSkipped());
    // DE would normally show the page, but the skip recorded for JP is looked at first and ends
    // the check.
    EXPECT_TRUE(Check("DE", &shown));  // a later country does not matter
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(PrivacyPolicyManager::IsForceShowCountry("de"));  // exact, upper case only
}

TEST_F(PrivacyFixture, UnitedStatesFollowsTheStoredGeographyAnswer) {
    int shown = 0;
    // For the United States the stored number decides: 1 shows the page and waits, 0 skips it.
    engine::PrefStore::Shared().SetInt(PrivacyPolicyDefine::UsShowKey, 1);
    EXPECT_FALSE(Check("US", &shown));
    EXPECT_EQ(shown, 1);
    // The first check neither agreed nor skipped, so the second one still reads this key and
    // follows the new value.
    engine::PrefStore::Shared().SetInt(PrivacyPolicyDefine::UsShowKey, 0);
    shown = 0;
    EXPECT_TRUE(Check("US", &shown));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(PrivacyPolicyManager::HasSkipped());
}

TEST_F(PrivacyFixture, GeographyRepliesStoreOnlyAValidAnswer) {
    struct Case {
        long status;
        const char* error;
        const char* body;
        bool answered;
        int stored;  // -1: nothing stored
        const char* log;
    };
    // A usable reply needs status 200, code 0 and the flag in its data; both true and false count
    // as answers and are stored as 1 and 0. A code of the wrong type is reported as a parse error,
    // and status 0 carries the transport's own error text.
    const Case cases[] = {
        {200, "", R"({"status":{"code":0},"data":{"needPrivacyAgreement":true}})", true, 1, ""},
        {200, "", R"({"status":{"code":0},"data":{"needPrivacyAgreement":false}})", true, 0, ""},
        {200, "", R"({"status":{"code":5}})", false, -1, "Request geography code error: 5"},
        {200, "", "null", false, -1, "Request geography response is null"},
        {200, "", "{broken", false, -1, "Request geography parse json error"},
        {200, "", R"({"status":{"code":"zero"}})", false, -1, "Request geography parse json error"},
        {500, "", "", false, -1, "Request geography error, code: 500"},
        {0, "timed out", "", false, -1, "error: timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The row before may have stored an answer. With the key deleted, the default of -1 read
        // below proves that this row stored nothing.
        engine::PrefStore::Shared().DeleteKey(PrivacyPolicyDefine::UsShowKey);
        engine::LogCapture log;
        bool answered = false;
        PrivacyPolicyManager::OnGeographyReply(c.status, c.error, c.body,
                                               [&](const std::optional<ResponseData>& r) { answered = r.has_value(); });
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(engine::PrefStore::Shared().GetInt(PrivacyPolicyDefine::UsShowKey, -1), c.stored);
        // An empty log text means that the log is not checked for this row, not that it has to
        // stay silent.
        if (*c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
    }
}

TEST_F(PrivacyFixture, AnEndlessGeographyReplyIsCutAtWhatItsReaderAccepts) {
    test::LoopbackHttp http;
    // The count is atomic because the server's thread raises it while the test's thread reads it.
    std::atomic<size_t> sent{0};
    http.server.Get("/vorlane/v4/geography", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            static const std::string chunk(16 << 10, ' ');
            // The stream ends by itself only after 64 MiB, so a client without a limit cannot keep
            // the test running for ever. A failed write means that the client has closed the
            // connection, and ends it too.
            if (sent > (64u << 20) || !sink.write(chunk.data(), chunk.size())) return false;
            sent += chunk.size();
            return true;
        });
    });
    http.Start();
    GameSettings::Override("PrivacyBackendHost", http.Base());
    engine::LogCapture log;
    // The two flags start at opposite values: called shows that the callback ran, and answered can
    // turn false only if the callback received no data.
    bool called = false, answered = true;
    PrivacyPolicyManager::RequestGeography([&](const std::optional<ResponseData>& r) {
        called = true;
        answered = r.has_value();
    });
    // The reply comes back later, so the test waits up to ten seconds. It must be an ASSERT, as
    // the checks below mean nothing until the callback has run.
    ASSERT_TRUE(test::PollUntil([&] { return called; }, 10000));
    GameSettings::Reset();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(log.Contains("Request geography error")) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Contains("response too large"));
    EXPECT_LT(sent.load(), 64u << 20);  // the client hung up; the server did not run out first
    // A reply that was cut off must leave no stored answer, so the key is still absent.
    EXPECT_FALSE(engine::PrefStore::Shared().HasKey(PrivacyPolicyDefine::UsShowKey));
}

TEST_F(PrivacyFixture, TheDeviceSideObjectRunsItsAcceptActionOnce) {
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);
    // The result is ignored; the call is made because it brings the receiving object into the
    // scene, and messages sent before that would find no target.
    PrivacyPolicyManager::IsAgreed();  // first use of the package
    ASSERT_NE(player.GetScene().Find(PrivacyPolicyCallback::ObjectName), nullptr);

    int accepted = 0;
    PrivacyPolicyManager::Impl().OnAccept = [&] { ++accepted; };
    // Both messages are sent before a frame runs. The first empties OnAccept as it runs the
    // action, so the second finds nothing to call and the count stays at 1.
    engine::native::NativeBridge::SendMessage(PrivacyPolicyCallback::ObjectName, "OnAccept", "");
    engine::native::NativeBridge::SendMessage(PrivacyPolicyCallback::ObjectName, "OnAccept", "");
    player.RunFrame(1 / 60.0f);
    player.RunFrame(1 / 60.0f);
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(PrivacyPolicyManager::Impl().OnAccept);
    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
}

TEST(ATTDialog, TheOtherPlatformsPackageAnswersAuthorisedAndForwardsOnlyToSetListeners) {
    engine::Player player;
    engine::native::DesktopDevice device;
    engine::native::DeviceLog::Open("");
    engine::native::NativeBridge::Attach(player, &device);
    ATTDialog* dialog = ATTDialog::GetInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ATTDialog::GetInstance(), dialog);
    std::vector<std::string> heard;
    // Neither request is answered here. The callbacks are kept until the dialog's close and rect
    // messages arrive.
    dialog->ShowAttDialog([&](EATTStatus s) { heard.push_back("status " + std::to_string(static_cast<int>(s))); });
    dialog->GetRect([&](const engine::Rect& r) { heard.push_back(r == engine::Rect{} ? "empty rect" : "a rect"); });
    auto send = [](const char* method, const char* arg) {
        engine::native::NativeBridge::SendMessage(ATTDialog::ObjectName, method, arg);
    };
    send("SendEvent", R"({"eventNameKey":"att_shown","n":2})");  // no listener yet: dropped
    // The frame delivers the first event while no listener is set. Without it the message would
    // still be waiting when the listener is set below, and the event would be heard twice.
    player.RunFrame(1 / 60.0f);
    // The event name is taken out of the JSON and passed on its own, so of the two entries sent
    // only "n" is left as a parameter.
    ATTEventHelper::OnEvent = [&](const std::string& name, const Platform::Analyze::AnalyticsParams& p) {
        heard.push_back(name + " with " + std::to_string(p.size()) + " " + p[0].first);
    };
    ATTEventHelper::OnUserProperty = [&](const std::string& n, const std::string& v) { heard.push_back(n + "=" + v); };
    // The message carries no status, yet the callback receives 3, the number of Authorized; the
    // empty rect message likewise gives an empty rect.
    send("OnDialogClose", "");
    send("OnRect", "");
    send("SendEvent", R"({"eventNameKey":"att_shown","n":2})");
    send("SetUserProperty", R"({"upName":"att","upValue":"3"})");
    player.RunFrame(1 / 60.0f);
    // The list also fixes the order: the answers come in the order in which the messages were
    // sent.
    EXPECT_EQ(heard, (std::vector<std::string>{"status 3", "empty rect", "att_shown with 1 n", "att=3"}));
    EXPECT_EQ(iOSAdTracking::GetStatus(), EATTStatus::Authorized);
    EXPECT_EQ(iOSAdTracking::GetRect(), engine::Rect{});
    // These listeners are static and refer to the local list, so they are cleared before the test
    // returns.
    ATTEventHelper::OnEvent = nullptr;
    ATTEventHelper::OnUserProperty = nullptr;
    engine::native::NativeBridge::Detach();
    engine::native::DeviceLog::Close();
}
