/*
 * Checks when the wrapper starts, stops and resumes the attribution SDK as connection, age,
 * opt-out and id change. The fixture holds fake services, and a test changes them either before
 * Start() or afterwards, when the wrapper hears of it through its subscriptions. Results are read
 * from two records: the calls the recording SDK received and the log lines captured since SetUp().
 * The remaining tests cover refused starts, SDK exceptions, event names and deep links.
 */
#include "device/marketing/UAWrapper.h"

#include "device/marketing/RecordingAttributionSdk.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/tests/FactsAuthService.h"
#include "platform/tests/RecordingStream.h"
#include "telemetry/testing/FixedUaIdService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Marketing::Ua
{
namespace
{

using Corvane::Platform::Debugging::LogLevel;
using Corvane::Platform::Debugging::Testing::Line;

// An auth service whose connection a test switches, telling its listeners as the real one does.
class SwitchedAuthService final : public Auth::Testing::FactsAuthService
{
public:
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
    // listener.
    Auth::AuthListenerId AddOnConnected(std::function<void(bool)> listener) override
    {
        m_listeners.emplace(++m_next, std::move(listener));
        return m_next;
    }
    void RemoveOnConnected(Auth::AuthListenerId id) override { m_listeners.erase(id); }
    void SetConnected(bool connected)
    {
        Connected = connected;
        // Listeners are called from a copy, so one that adds or removes a subscription while being
        // told does not disturb the loop. Connected is already updated by then, so a listener that
        // reads the service sees the new state.
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            listener(connected);
    }
    [[nodiscard]] std::size_t Listeners() const { return m_listeners.size(); }

private:
    std::map<Auth::AuthListenerId, std::function<void(bool)>> m_listeners;
    Auth::AuthListenerId m_next = 0;
};

using Analytics::Telemetry::Testing::FixedUaIdService;

constexpr const char* kDevKey = "dev-key-9f8e7d";

// Starts out with every condition for tracking met: connected, not opted out and with an id. A
// test then spoils the one condition it is about.
class UAWrapperTest : public Corvane::Platform::Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        // Recording begins before the wrapper exists, so lines it logs while being made are
        // captured too.
        m_lines = Record();
        Auth.Connected = true;
        Ids.Id = "ABC";
    }

    UAWrapper& Wrapper()
    {
        // The wrapper is made on first use and owned by the runtime; m_wrapper only points to it.
        // Later calls return the same one, which lets a test start it twice.
        if (m_wrapper == nullptr)
            m_wrapper = &m_runtime.CreateObject("[Appsflyer]").AddComponent<UAWrapper>(Sdk);
        return *m_wrapper;
    }
    bool Start() { return Wrapper().UAStart(&Config, &Auth, &Ids); }

    [[nodiscard]] std::vector<std::string> Messages(LogLevel level) const
    {
        // Filtered by channel and level, so tests can compare the whole list and notice an extra
        // message. AllLines() filters nothing, because a leaked key or id would matter in any
        // channel.
        std::vector<std::string> messages;
        for (const auto& line : m_lines->Lines)
            if (line.Channel == "UA Wrapper" && line.Level == level)
                messages.push_back(line.Message);
        return messages;
    }
    [[nodiscard]] std::string AllLines() const
    {
        std::string all;
        for (const auto& line : m_lines->Lines)
            all += line.Message + "\n";
        return all;
    }

    std::shared_ptr<RecordingAttributionSdk> Sdk = std::make_shared<RecordingAttributionSdk>();
    SwitchedAuthService Auth;
    FixedUaIdService Ids;
    UAConfig Config{kDevKey, std::nullopt};
    std::shared_ptr<Corvane::Platform::Debugging::Testing::RecordingStream> m_lines;
    // Last, so that the wrapper goes (ending its subscriptions) before the services it borrows.
    Ruvadi::Engine::Runtime m_runtime{std::make_shared<Ruvadi::Engine::ManualClock>(), Ruvadi::Engine::AppInfo{},
                                      Ruvadi::Engine::DeviceInfo{}};
    UAWrapper* m_wrapper = nullptr;
};

TEST_F(UAWrapperTest, StartsTheSdkForAConnectedAdultWithAnId)
{
    int started = 0;
    // Set before Start(), which is where the configuration is handed to the wrapper.
    Config.OnStarted = [&]
    {
        ++started;
    };
    ASSERT_TRUE(Start());
    // The exact order matters here: the id is set first, then the SDK is initialised, then
    // started. The recorded entries give the length of the id, 3 for "ABC", and not its value.
    EXPECT_EQ(Sdk->Calls(), (std::vector<std::string>{"SetCustomerUserId(3 characters)",
                                                      "InitSDK(key given, app id none, [Appsflyer])", "StartSDK"}));
    EXPECT_EQ(Sdk->CustomerUserId(), "ABC");
    EXPECT_EQ(started, 1);
    const auto info = Messages(LogLevel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "SDK started"), info.end());
    EXPECT_NE(std::find(info.begin(), info.end(), "PlayerExternalUaId Set to 3 characters"), info.end());
    // The key and the id are in no line.
    EXPECT_EQ(AllLines().find(kDevKey), std::string::npos);
    EXPECT_EQ(AllLines().find("ABC"), std::string::npos);
    EXPECT_TRUE(Wrapper().SdkEnabled());
}

TEST_F(UAWrapperTest, TheSameIdInAnotherCaseIsNotSetAgain)
{
    ASSERT_TRUE(Start());
    // Start() has already set "ABC", so the count of 1 below is that first call and the change to
    // "abc" adds none.
    Ids.Change(false, "abc");
    EXPECT_EQ(std::count(Sdk->Calls().begin(), Sdk->Calls().end(), "SetCustomerUserId(3 characters)"), 1);
    EXPECT_EQ(Sdk->CustomerUserId(), "ABC");
}

TEST_F(UAWrapperTest, AMinorSendsNothingToTheSdk)
{
    Auth.Minor = true;
    // A true result means the wrapper accepted the configuration and services, not that the SDK
    // was started.
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Sdk->Calls().empty());
    EXPECT_FALSE(Wrapper().SdkInternallyStarted());
}

TEST_F(UAWrapperTest, AnEmptyIdWhileNotOptedOutPointsAtTheServer)
{
    Ids.Id.reset();
    ASSERT_TRUE(Start());
    // Starting without an id is no error in itself. The single line expected below comes from this
    // change notice, which says the player is not opted out yet brings no id.
    Ids.Change(false, std::nullopt);
    EXPECT_EQ(Messages(LogLevel::Error),
              (std::vector<std::string>{"externalPlayerId changed, not opted out, but still empty, check server "
                                        "configuration"}));
    EXPECT_FALSE(Wrapper().SdkInternallyStarted());
}

TEST_F(UAWrapperTest, ASecondStartIsRefused)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Start());
    EXPECT_EQ(Messages(LogLevel::Error), (std::vector<std::string>{"Already started"}));
    Wrapper().UAStop();
    EXPECT_FALSE(Start()) << "the stored configuration outlives a stop";
}

// The three flags say which arguments UAStart() receives; a false one is passed as null.
struct RefusalCase
{
    const char* Name;
    bool Config;
    bool Auth;
    bool Ids;
    const char* Error;
};

class UAWrapperRefusal : public UAWrapperTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(UAWrapperRefusal, RefusesWithoutWhatItNeedsInOrder)
{
    const auto& c = GetParam();
    EXPECT_FALSE(Wrapper().UAStart(c.Config ? &Config : nullptr, c.Auth ? &Auth : nullptr, c.Ids ? &Ids : nullptr));
    EXPECT_EQ(Messages(LogLevel::Error), (std::vector<std::string>{c.Error}));
    // A refused start must leave nothing behind: no connection listener and no SDK call.
    EXPECT_EQ(Auth.Listeners(), 0u);
    EXPECT_TRUE(Sdk->Calls().empty());
}

// "Nothing" lacks all three arguments but expects only the config message, which shows that the
// config is checked first and that the first refusal ends the start. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, UAWrapperRefusal,
                         testing::Values(RefusalCase{"Nothing", false, false, false, "Needs config to start"},
                                         RefusalCase{"NoAuth", true, false, true, "Needs Auth Service to start"},
                                         RefusalCase{"NoIds", true, true, false, "Needs UA Id Service to start"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The stop flags as the conditions change: each step's change and the SDK calls it makes.
struct TransitionStep
{
    // Selects the action in the loop below and labels a failed expectation. A text that matches no
    // branch there would change nothing.
    const char* Change;
    // Only the calls added by this step, not those of earlier steps.
    std::vector<std::string> Calls;
    bool Enabled;
};

// Once started, the SDK is paused and resumed through the StopSDK flag and is not started again.
// Opting out and losing the connection are tried in turn, each followed by its reversal.
TEST_F(UAWrapperTest, StopsWithTrueWhenTrackingMustEndAndResumesWithFalse)
{
    ASSERT_TRUE(Start());
    const std::size_t afterStart = Sdk->Calls().size();
    std::vector<bool> told;
    Wrapper().OnEnabledChanged = [&](bool enabled)
    {
        told.push_back(enabled);
    };
    // Resuming also begins with UnsubscribeDeepLinking, just as stopping does. The last step
    // reports a connection that is already up and must cause no call.
    const std::vector<TransitionStep> steps{
        {"opt out", {"UnsubscribeDeepLinking", "StopSDK(true)"}, false},
        {"opt in again", {"UnsubscribeDeepLinking", "StopSDK(false)"}, true},
        {"logout", {"UnsubscribeDeepLinking", "StopSDK(true)"}, false},
        {"login again", {"UnsubscribeDeepLinking", "StopSDK(false)"}, true},
        {"same state again", {}, true},
    };
    std::size_t seen = afterStart;
    for (const auto& step : steps)
    {
        const std::string change = step.Change;
        if (change == "opt out")
            Ids.Change(true, "ABC");
        else if (change == "opt in again")
            Ids.Change(false, "ABC");
        else if (change == "logout")
            Auth.SetConnected(false);
        else if (change == "login again" || change == "same state again")
            Auth.SetConnected(true);
        // Takes the calls from index seen onwards. Start() makes 3 calls, so the first step
        // compares entries 3 and 4, the second step entries 5 and 6.
        const std::vector<std::string> calls(Sdk->Calls().begin() + static_cast<std::ptrdiff_t>(seen),
                                             Sdk->Calls().end());
        EXPECT_EQ(calls, step.Calls) << step.Change;
        EXPECT_EQ(Wrapper().SdkEnabled(), step.Enabled) << step.Change;
        EXPECT_EQ(Sdk->IsSDKStopped(), !step.Enabled) << step.Change;
        seen = Sdk->Calls().size();
    }
    // Five steps give four notices, because the repeated login changes nothing. The two false
    // entries match the two "SDK enabled = False" lines counted below.
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(std::count(Sdk->Calls().begin(), Sdk->Calls().end(), "StartSDK"), 1) << "never started twice";
    const auto info = Messages(LogLevel::Info);
    EXPECT_EQ(std::count(info.begin(), info.end(), "SDK enabled = False"), 2);
}

TEST_F(UAWrapperTest, StartsLaterWhenTheConditionsComeTrue)
{
    // Start() succeeds while disconnected and only subscribes; the later connection notice is what
    // starts the SDK.
    Auth.Connected = false;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Sdk->Calls().empty());
    Auth.SetConnected(true);
    EXPECT_TRUE(Wrapper().SdkInternallyStarted());
    EXPECT_EQ(Sdk->Calls().back(), "StartSDK");
}

TEST_F(UAWrapperTest, StopForgetsTheServicesAndStopsTheSdk)
{
    ASSERT_TRUE(Start());
    Wrapper().UAStop();
    EXPECT_EQ(Auth.Listeners(), 0u);
    EXPECT_FALSE(Ids.OnPlayerExternalUaIdChanged().HasSubscribers());
    EXPECT_EQ(Sdk->Calls().back(), "StopSDK(true)");
}

TEST_F(UAWrapperTest, AnSdkExceptionIsLoggedWithoutTheKey)
{
    Sdk->ThrowOn("StartSDK");
    Config = UAConfig(kDevKey, "app-1");
    // The exception from StartSDK stays inside the wrapper: UAStart() still returns true, and the
    // failure shows only as one error line.
    ASSERT_TRUE(Start());
    const auto errors = Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("AppsFlyer threw an exception at Start(")) << errors[0];
    EXPECT_EQ(AllLines().find(kDevKey), std::string::npos);
    EXPECT_EQ(Wrapper().AppsFlyerSdkVersion(), RecordingAttributionSdk::kVersion);
    // A failing query is answered with an empty string instead of an exception.
    Sdk->ThrowOn("GetAppsFlyerId");
    EXPECT_EQ(Wrapper().AppsFlyerId(), "");
}

TEST_F(UAWrapperTest, AMappingThatLeavesEventsOutWarnsOnceAndReplacesTheNames)
{
    EXPECT_EQ(Wrapper().EventNames().at(UAInAppEvent::COMPLETED_TUTORIAL), "event1");
    EXPECT_EQ(Wrapper().EventNames().at(UAInAppEvent::POI_INTERACTION), "event9");
    // The new mapping replaces the old one and is not merged into it. Three of the nine events are
    // given, so the warning lists the other six and three names remain.
    Wrapper().SetEventNameMapping(
        {{UAInAppEvent::COMPLETED_TUTORIAL, "a"}, {UAInAppEvent::LEVEL_UP, "b"}, {UAInAppEvent::POI_INTERACTION, "c"}});
    EXPECT_EQ(Messages(LogLevel::Warning),
              (std::vector<std::string>{"dictionary not fully defined, no definitions for: COMPLETED_PROFILE, "
                                        "MARKETING_SUBSCRIPTION, STRIDELINK_COMPLETE, SEND_OR_ACCEPT_FRIEND_REQUEST, "
                                        "IN_GAME_CURRENCY_PURCHASE, REAL_CURRENCY_PURCHASE"}));
    EXPECT_EQ(Wrapper().EventNames().size(), 3u);
}

TEST_F(UAWrapperTest, RoutesAFoundDeepLinkAsPlainValues)
{
    std::vector<UADeepLinkValues> received;
    Wrapper().AddOnDeepLink([&](const UADeepLinkValues& values) { received.push_back(values); });
    ASSERT_TRUE(Start());
    // Each parameter tests one rule: a sub value is passed on, one without a value is dropped, and
    // the key "other" is not forwarded. The link value "shop" arrives under "deep_link_value".
    DeepLinkResult found{
        DeepLinkStatus::FOUND, "shop", {{"deep_link_sub2", "7"}, {"deep_link_sub3", std::nullopt}, {"other", "x"}}};
    ASSERT_TRUE(Sdk->DeliverDeepLink(found));
    // Neither of these reaches the listener. A link that was not found is passed over without an
    // error line, while ERROR logs one.
    Wrapper().RouteDeepLink(DeepLinkResult{DeepLinkStatus::NOT_FOUND, std::nullopt, {}});
    Wrapper().RouteDeepLink(DeepLinkResult{DeepLinkStatus::ERROR, std::nullopt, {}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (UADeepLinkValues{{"deep_link_value", "shop"}, {"deep_link_sub2", "7"}}));
    EXPECT_EQ(Messages(LogLevel::Error), (std::vector<std::string>{"RouteDeepLink: Appsflyer Deeplink Error"}));
}

} // namespace
} // namespace Corvane::Platform::Marketing::Ua
