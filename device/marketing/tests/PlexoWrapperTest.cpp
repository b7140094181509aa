// The marketing facade: its gate (a logged-in player who is not a minor), the news start with its first fetch and
// hourly poll, the request gate that stops the poll, logout, a second enabling, the polling interval, the mark-read
// refusals and the stubs.

#include "device/marketing/PlexoWrapper.h"

#include "core/Singleton.h"
#include "device/marketing/DeepLinkEvent.h"
#include "device/marketing/PlexoRunState.h"
#include "device/marketing/tests/NewsfeedTestKit.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Marketing::Notifications
{
namespace
{
using Corvane::Platform::Analytics::Telemetry::ManualPeriodicTimer;
using Corvane::Platform::Analytics::Telemetry::Testing::FakeAuthService;
using Corvane::Platform::Debugging::LogLevel;
using Plexo::Newsfeed::NewsArticle;
using namespace Plexo::Testing;

class PlexoWrapperTest : public PlexoLogFixture
{
protected:
    void SetUp() override
    {
        PlexoLogFixture::SetUp();
        State = std::make_shared<PlexoRunState>(
            [this](Plexo::Utilities::Poller::TimerCallback callback)
            {
                if (TimerFailure)
                    TimerFailure();
                auto timer = std::make_unique<ManualPeriodicTimer>();
                timer->SetCallback(std::move(callback));
                Timer = timer.get();
                return timer;
            },
            [this](std::function<void()> task) { Posted.push_back(std::move(task)); });
        m_stateSwap = Ruvadi::Core::Singleton<IPlexoRunState>::Temp(State);
        m_runtimeSwap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(Runtime);
    }

    void Enable(std::string language = "en")
    {
        PlexoWrapper::EnablePlexo(
            &Auth, std::move(language), &Rpc, [this](bool enabled) { Authorized.push_back(enabled); },
            [this] { ++NewArticles; }, Scratch.Path().string());
    }
    void RunPosted()
    {
        auto tasks = std::move(Posted);
        Posted.clear();
        for (auto& task : tasks)
            task();
    }
    [[nodiscard]] std::size_t Fetches() const { return Rpc.Count(5049); }

    Ruvadi::Engine::Testing::ScratchFolder Scratch{"plexo-wrapper-"};
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    std::shared_ptr<PlexoRunState> State;
    ManualPeriodicTimer* Timer = nullptr;
    std::function<void()> TimerFailure;
    std::vector<std::function<void()>> Posted;
    FakeAuthService Auth;
    RecordingRpcManager Rpc;
    std::vector<bool> Authorized;
    int NewArticles = 0;

private:
    Ruvadi::Core::Singleton<IPlexoRunState>::Restore m_stateSwap;
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap;
};

TEST_F(PlexoWrapperTest, AMinorIsRefusedOnceAndNothingIsLoadedSentOrPolled)
{
    Auth.Connected = true;
    Auth.Minor = true;
    Enable();
    EXPECT_EQ(Authorized, std::vector<bool>{false});
    EXPECT_EQ(Count(LogLevel::Info, "Logging in as minor, disabling Plexo"), 1);
    EXPECT_EQ(Count(LogLevel::Info, "Disabling Plexo."), 1);
    EXPECT_EQ(Fetches(), 0U);
    EXPECT_EQ(Timer, nullptr);
    EXPECT_FALSE(PlexoWrapper::NewsFeed());
    EXPECT_FALSE(PlexoWrapper::InAppMessages());
    EXPECT_FALSE(PlexoWrapper::PlexoEnabled());
    EXPECT_EQ(Count(LogLevel::Warning, "No local articles to load."), 0) << "no file is read for a minor";
}

TEST_F(PlexoWrapperTest, AConnectedAdultGetsOneFetchAtOnceThenOnePerHourAfterTheLatest)
{
    Auth.Connected = true;
    Enable();
    EXPECT_EQ(Authorized, std::vector<bool>{true});
    EXPECT_EQ(Fetches(), 1U);
    EXPECT_EQ(Rpc.SentActions[0].Payload, std::string("\x0a\x02\x01\x02\x12\x02"
                                                      "en"));
    ASSERT_NE(Timer, nullptr);
    EXPECT_EQ(Timer->DueInMs(), 3'600'000);
    ASSERT_TRUE(PlexoWrapper::NewsFeed());
    EXPECT_TRUE(PlexoWrapper::NewsFeed()->empty());

    Timer->Advance(1'800'000);
    PlexoWrapper::FetchNewsfeed({});
    EXPECT_EQ(Timer->DueInMs(), 3'600'000) << "a fetch of any kind restarts the poll";
    Timer->Advance(3'600'000);
    EXPECT_EQ(Fetches(), 2U) << "the tick only posts";
    RunPosted();
    EXPECT_EQ(Fetches(), 3U);
}

// A failure in the login step or the news start is one Fatal line that names what the failure carries, and it is not
// passed on: the enabling goes on as far as it can.
TEST_F(PlexoWrapperTest, AFailureInTheLoginOrTheNewsStartIsOneFatalLineNamingItsTypeAndMessage)
{
    struct Case
    {
        const char* Name;
        bool InLogin;
        std::function<void()> Fail;
        const char* Line;
    };
    const std::vector<Case> cases{
        {"a standard error in the login step", true, [] { throw std::runtime_error("callback broke"); },
         "Exception Occurred in Login Internal. Message: callback broke, Stack Trace: std::runtime_error: callback "
         "broke"},
        {"a derived error in the news start", false, [] { throw std::length_error("no timer left"); },
         "Exception Occurred Initializing Newsfeed Service. Message: no timer left, Stack Trace: std::length_error: "
         "no timer left"},
        {"a throw of another type in the login step", true, [] { throw 7; },
         "Exception Occurred in Login Internal. Message: an exception of unknown type, Stack Trace: an exception of "
         "unknown type"},
        {"a throw of another type in the news start", false, [] { throw 7; },
         "Exception Occurred Initializing Newsfeed Service. Message: an exception of unknown type, Stack Trace: an "
         "exception of unknown type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Lines->Lines.clear();
        PlexoWrapper::DisablePlexo();
        Auth.Connected = true;
        TimerFailure = c.InLogin ? std::function<void()>{} : c.Fail;
        const std::function<void()> loginFailure = c.InLogin ? c.Fail : std::function<void()>{};
        EXPECT_NO_THROW(PlexoWrapper::EnablePlexo(
            &Auth, "en", &Rpc,
            [loginFailure](bool)
            {
                if (loginFailure)
                    loginFailure();
            },
            [] {}, Scratch.Path().string()));
        ASSERT_EQ(Count(LogLevel::Fatal, ""), 1);
        EXPECT_EQ(Count(LogLevel::Fatal, c.Line), 1);
        EXPECT_TRUE(PlexoWrapper::PlexoEnabled()) << "the gate was set before the failure";
    }
    TimerFailure = {};
}

TEST_F(PlexoWrapperTest, AnAdultWhoIsNotConnectedIsEnabledWithoutNews)
{
    Enable();
    EXPECT_EQ(Authorized, std::vector<bool>{true});
    EXPECT_TRUE(PlexoWrapper::PlexoEnabled());
    EXPECT_EQ(Count(LogLevel::Warning, "Could not initialize Newsfeed service."), 1);
    EXPECT_EQ(Fetches(), 0U);
    EXPECT_FALSE(PlexoWrapper::NewsFeed());
}

TEST_F(PlexoWrapperTest, AWhiteSpaceLanguageKeepsNewsOff)
{
    Auth.Connected = true;
    Enable(" \t");
    EXPECT_FALSE(PlexoWrapper::IsLanguageSet());
    EXPECT_EQ(Count(LogLevel::Warning, "Could not initialize Newsfeed service."), 1);
    EXPECT_EQ(Fetches(), 0U);
}

TEST_F(PlexoWrapperTest, LogoutDisablesAndStopsListeningSoALaterLoginBringsNoNews)
{
    Auth.Connected = true;
    Enable();
    Auth.Connect(false);
    EXPECT_FALSE(PlexoWrapper::PlexoEnabled());
    EXPECT_FALSE(PlexoWrapper::NewsFeed());
    EXPECT_EQ(Auth.ConnectedListeners(), 0U);
    EXPECT_EQ(State->NewsFeedPoller, nullptr) << "the poll is dropped";
    Auth.Connect(true);
    EXPECT_FALSE(PlexoWrapper::PlexoEnabled());
    EXPECT_EQ(Fetches(), 1U);
}

TEST_F(PlexoWrapperTest, ASecondEnablingListensOnceAndFetchesAgain)
{
    Auth.Connected = true;
    Enable();
    Enable();
    EXPECT_EQ(Auth.ConnectedListeners(), 1U);
    EXPECT_EQ(Authorized, (std::vector<bool>{true, true}));
    EXPECT_EQ(Fetches(), 2U);
    Auth.Connect(true);
    EXPECT_EQ(Authorized, (std::vector<bool>{true, true, true})) << "one login step per connection change";
}

TEST_F(PlexoWrapperTest, ChangePollingIntervalRestartsAnActivePollAndIsANoOpWithout)
{
    PlexoWrapper::ChangePollingInterval(30);
    EXPECT_EQ(Timer, nullptr);
    Auth.Connected = true;
    Enable();
    Timer->Advance(600'000);
    PlexoWrapper::ChangePollingInterval(30);
    EXPECT_EQ(Timer->DueInMs(), 1'800'000);
    EXPECT_EQ(Timer->PeriodMs(), 1'800'000);
}

TEST_F(PlexoWrapperTest, ARefusedRequestStopsThePollUntilTheNextEnabling)
{
    Auth.Connected = true;
    Enable();
    Auth.Connected = false; // the connection dropped without an event yet
    PlexoWrapper::FetchNewsfeed({});
    EXPECT_EQ(Count(LogLevel::Warning, "Could not initiate FetchNewsfeed request."), 1);
    EXPECT_FALSE(State->NewsFeedPoller->HasTimer());
    EXPECT_NE(State->NewsFeedPoller, nullptr) << "the poller stays, without its timer";
    PlexoWrapper::MarkAllNewsfeedRead();
    EXPECT_EQ(Count(LogLevel::Warning, "Could not initiate MarkAllNewsfeedRead request."), 1);
    EXPECT_EQ(Fetches(), 1U);
}

TEST_F(PlexoWrapperTest, MarkOperationsRefuseEmptyInput)
{
    Auth.Connected = true;
    Enable();
    PlexoWrapper::MarkArticleRead(NewsArticle{});
    PlexoWrapper::MarkArticlesRead({});
    PlexoWrapper::MarkAllNewsfeedRead();
    PlexoWrapper::MarkAllInAppMessagesRead();
    EXPECT_EQ(Count(LogLevel::Warning, "MarkArticleRead was called with empty news article."), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "MarkArticlesRead was called with an empty list."), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "MarkAllNewsfeedRead was called with empty list."), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "MarkAllInAppMessagesRead was called with empty list."), 1);
    EXPECT_EQ(Rpc.Count(5050), 0U);
}

TEST_F(PlexoWrapperTest, TheListsFilterByChannelAndFindLooksInBoth)
{
    Auth.Connected = true;
    Enable();
    Rpc.Reply(0, Rpc::RpcStatus::Success,
              FetchReply({{.Id = "news"},
                          {.Id = "both", .Channels = {1, 2}},
                          {.Id = "inapp", .Channels = {2}},
                          {.Id = "none", .Channels = {}}}));
    EXPECT_EQ(Ids(*PlexoWrapper::NewsFeed()), (std::vector<std::string>{"news", "both"}));
    EXPECT_EQ(Ids(*PlexoWrapper::InAppMessages()), (std::vector<std::string>{"both", "inapp"}));
    EXPECT_EQ(NewArticles, 1);
    ASSERT_TRUE(PlexoWrapper::FindArticleById("none"));
    EXPECT_FALSE(PlexoWrapper::FindArticleById("NONE"));
    PlexoWrapper::MarkAllInAppMessagesRead();
    ASSERT_EQ(Rpc.Count(5050), 1U);
    EXPECT_EQ(MarkedIds(Rpc.SentActions.back().Payload), (std::vector<std::string>{"both", "inapp"}));
}

TEST_F(PlexoWrapperTest, GetInstallTrackingIdIsEmptyAndLogsEvenWhenOff)
{
    EXPECT_EQ(PlexoWrapper::GetInstallTrackingId(), "");
    PlexoWrapper::WipeData();
    EXPECT_EQ(Count(LogLevel::Info, "Plexo call is unimplemented."), 2);
    PlexoWrapper::SetUserCountry("NL");
    EXPECT_EQ(Count(LogLevel::Info, "Plexo call is unimplemented."), 2) << "the stubs log only while enabled";
    Enable();
    PlexoWrapper::SetUserCountry("NL");
    PlexoWrapper::SetUserLocation(52.0, 4.0, 0.0, 5.0);
    EXPECT_EQ(Count(LogLevel::Info, "Plexo call is unimplemented."), 4);
}

TEST_F(PlexoWrapperTest, ChangeUserLogsTheIdsLengthNotTheId)
{
    Enable();
    PlexoWrapper::ChangeUser("player-external-1234", true);
    EXPECT_EQ(Count(LogLevel::Info, "Change user id to: (20 characters)"), 1);
    for (const auto& line : Lines->Lines)
        EXPECT_EQ(line.Message.find("player-external-1234"), std::string::npos) << line.Message;
}

TEST_F(PlexoWrapperTest, APushIdIsRememberedOnlyWhileOffAndClearedByDisabling)
{
    PlexoWrapper::RegisterPlexoPushMessages("push-1");
    EXPECT_EQ(State->NotificationToken, "push-1");
    Enable();
    PlexoWrapper::RegisterPlexoPushMessages("push-2");
    EXPECT_EQ(State->NotificationToken, "push-1");
    PlexoWrapper::DisablePlexo();
    EXPECT_EQ(State->NotificationToken, "");
}

TEST_F(PlexoWrapperTest, ADeepLinkCallbackNeedsAConnectedPlayer)
{
    Enable();
    PlexoWrapper::RegisterDeepLinkCallback([](const Plexo::DeepLinking::DeepLinkEvent&) {});
    EXPECT_EQ(Count(LogLevel::Warning, "Failed to register deeplink callback."), 1);
    Auth.Connected = true;
    PlexoWrapper::RegisterDeepLinkCallback({});
    EXPECT_EQ(Count(LogLevel::Warning, "Failed to register deeplink callback."), 2);
    PlexoWrapper::RegisterDeepLinkCallback([](const Plexo::DeepLinking::DeepLinkEvent&) {});
    EXPECT_EQ(Count(LogLevel::Warning, "Failed to register deeplink callback."), 2);
    EXPECT_EQ(State->DeepLinkSubscribers->Count(), 1U);
}

TEST_F(PlexoWrapperTest, WithoutARunStateEveryOperationIsHarmless)
{
    auto swap = Ruvadi::Core::Singleton<IPlexoRunState>::Temp(std::shared_ptr<IPlexoRunState>());
    Enable();
    PlexoWrapper::FetchAllNews({});
    PlexoWrapper::MarkArticleRead(NewsArticle{});
    EXPECT_FALSE(PlexoWrapper::NewsFeed());
    EXPECT_TRUE(Authorized.empty());
    EXPECT_EQ(Rpc.SentActions.size(), 0U);
}

} // namespace
} // namespace Corvane::Platform::Marketing::Notifications
