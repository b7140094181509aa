// The in-process breadcrumb sessions: result codes, the countdown, recording at the interval, the periodic sends with
// one in flight, what a success and a failure leave pending, the cap, and the operations from several threads.

#include "device/stridelink/BreadcrumbSessionManager.h"

#include "device/stridelink/tests/StrideLinkFixture.h"
#include "engine/ManualClock.h"
#include "protocol/platform/DebugInfo.msg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
{
namespace
{

using Mirrin::Rpc::RpcStatus;
using Testing::LockedLogRecord;
using Testing::TrackerPlugin;
namespace Protos = Internal::Protos;

constexpr std::int32_t kSuccess = 0;
constexpr std::int32_t kInternalError = 4;

class BreadcrumbSessions : public ::testing::Test
{
protected:
    void SetUp() override { Manager.InitializeBreadcrumbSessionManager(&Plugin); }

    // One game second: the clock moves on, then the tick.
    void Tick(int seconds = 1)
    {
        for (int i = 0; i < seconds; ++i)
        {
            Clock.Advance(1.0);
            Manager.Update();
        }
    }
    [[nodiscard]] Protos::UpdateBreadcrumbHistoryRequestProto SentRequest(std::size_t index) const
    {
        return *Protos::UpdateBreadcrumbHistoryRequestProto::ParseFrom(Plugin.Rpc.Held.at(index).Payload);
    }
    [[nodiscard]] std::size_t Pending(const std::string& context) const
    {
        return Manager.Session(context)->breadcrumbRecordProtoList.size();
    }
    void CreateAndStart(const std::string& context, std::int64_t durationS, std::int32_t intervalS)
    {
        ASSERT_EQ(Manager.CreateSession({.context = context,
                                         .durationS = durationS,
                                         .minUpdateIntervalS = intervalS,
                                         .notificationMessage = ""}),
                  kSuccess);
        ASSERT_EQ(Manager.StartSession(context), kSuccess);
    }

    Testing::RecordedTrackerLog Recorded;
    std::shared_ptr<LockedLogRecord> Log = Recorded.Record;
    Ruvadi::Engine::ManualClock Clock{1'700'000'000'000};
    TrackerPlugin Plugin;
    BreadcrumbSessionManager Manager{Clock};
};

TEST_F(BreadcrumbSessions, CreateOverAnInactiveSessionReplacesItAndDropsItsRecords)
{
    CreateAndStart("walk", 100, 10);
    Plugin.Rpc.Answer(RpcStatus::Success);
    ASSERT_EQ(Manager.StopSession("walk"), kSuccess);
    ASSERT_EQ(Pending("walk"), 1U);

    EXPECT_EQ(
        Manager.CreateSession({.context = "walk", .durationS = 5, .minUpdateIntervalS = 1, .notificationMessage = ""}),
        kSuccess);
    EXPECT_EQ(Pending("walk"), 0U);
    EXPECT_EQ(Manager.Session("walk")->sessionState.remainingDurationS, 5);
    EXPECT_FALSE(Manager.Session("walk")->initialBreadCrumbRequest);
}

TEST_F(BreadcrumbSessions, CreateOverAnActiveSessionAnswersInternalErrorAndKeepsIt)
{
    CreateAndStart("walk", 100, 10);
    EXPECT_EQ(
        Manager.CreateSession({.context = "walk", .durationS = 5, .minUpdateIntervalS = 1, .notificationMessage = ""}),
        kInternalError);
    EXPECT_EQ(Manager.Session("walk")->sessionState.remainingDurationS, 100);
    EXPECT_EQ(Log->Count("Breadcrumb session already active walk"), 1);
}

TEST_F(BreadcrumbSessions, UnknownContextsAnswerAsTheNativeSessionsDo)
{
    EXPECT_EQ(Manager.StartSession("nobody"), kSuccess);
    EXPECT_FALSE(Manager.Session("nobody"));
    EXPECT_EQ(Manager.StopSession("nobody"), kInternalError);
    BreadcrumbSessionState state{.remainingDurationS = 9, .sessionActive = true};
    EXPECT_EQ(Manager.QuerySession("nobody", state), kInternalError);
    EXPECT_EQ(state.remainingDurationS, 0);
    EXPECT_FALSE(state.sessionActive);
    EXPECT_EQ(Log->Count("Query did not find session nobody"), 1);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
}

TEST_F(BreadcrumbSessions, QueryOfAnActiveSessionAnswersItsState)
{
    CreateAndStart("walk", 30, 10);
    Tick(4);
    BreadcrumbSessionState state;
    EXPECT_EQ(Manager.QuerySession("walk", state), kSuccess);
    EXPECT_TRUE(state.sessionActive);
    EXPECT_EQ(state.remainingDurationS, 26);
}

TEST_F(BreadcrumbSessions, ASessionOfThreeSecondsEndsOnTheThirdTickAndSendsItsRecordsThen)
{
    CreateAndStart("short", 3, 1);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    EXPECT_TRUE(SentRequest(0).InitialUpdate);
    Plugin.Rpc.Answer(RpcStatus::Success);

    Tick(2);
    EXPECT_TRUE(Manager.Session("short")->sessionState.sessionActive);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
    Tick();
    const auto session = Manager.Session("short");
    EXPECT_FALSE(session->sessionState.sessionActive);
    EXPECT_EQ(session->sessionState.remainingDurationS, 0);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    const auto sent = SentRequest(0);
    EXPECT_FALSE(sent.InitialUpdate);
    EXPECT_EQ(sent.SessionContext, "short");
    EXPECT_EQ(sent.BreadcrumbHistory.size(), 3U); // the start and the two ticks while it ran
}

TEST_F(BreadcrumbSessions, RecordsAtTheIntervalAndSendsFirstAtTheSixtiethTickWithTheStartPositionAgain)
{
    Mirrin::Location start;
    start.LatitudeDeg = 51.5;
    start.LongitudeDeg = -0.12;
    Manager.SetCurrentLocation(start);
    CreateAndStart("walk", 600, 10);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    ASSERT_EQ(SentRequest(0).BreadcrumbHistory.size(), 1U);
    Plugin.Rpc.Answer(RpcStatus::Success);
    EXPECT_TRUE(Manager.Session("walk")->initialBreadCrumbRequest);

    for (int tick = 1; tick < 60; ++tick)
    {
        Mirrin::Location moved = start;
        moved.LongitudeDeg += tick * 0.0001;
        Manager.SetCurrentLocation(moved);
        Tick();
        ASSERT_TRUE(Plugin.Rpc.Held.empty()) << "sent early at tick " << tick;
    }
    Tick();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    const auto sent = SentRequest(0);
    ASSERT_EQ(sent.BreadcrumbHistory.size(), 7U); // the start, then ticks 10, 20, ... 60
    EXPECT_DOUBLE_EQ(sent.BreadcrumbHistory[0].LatitudeDeg, 51.5);
    EXPECT_DOUBLE_EQ(sent.BreadcrumbHistory[0].LongitudeDeg, -0.12);
    EXPECT_EQ(sent.BreadcrumbHistory[1].TimestampMs - sent.BreadcrumbHistory[0].TimestampMs, 10'000);
    EXPECT_FALSE(sent.InitialUpdate);
}

TEST_F(BreadcrumbSessions, OneSendIsInFlightAndASuccessRemovesExactlyWhatItCarried)
{
    CreateAndStart("walk", 600, 10);
    Plugin.Rpc.Answer(RpcStatus::Success);
    Tick(60);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    const auto carried = SentRequest(0).BreadcrumbHistory.size();

    Tick(15); // no answer yet: no second upload of the same records, and recording goes on
    EXPECT_EQ(Plugin.Rpc.Held.size(), 1U);
    const auto before = Pending("walk");
    ASSERT_GT(before, carried);
    Plugin.Rpc.Answer(RpcStatus::Success);
    EXPECT_EQ(Pending("walk"), before - carried);
    EXPECT_EQ(Manager.RecordsSent(), static_cast<std::int64_t>(carried));

    Tick(59);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
    Tick();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    EXPECT_GT(SentRequest(0).BreadcrumbHistory.front().TimestampMs, 0);
}

TEST_F(BreadcrumbSessions, AFailedSendKeepsItsRecordsForTheNextPeriod)
{
    CreateAndStart("walk", 600, 10);
    Plugin.Rpc.Answer(RpcStatus::Success);
    Tick(60);
    const auto carried = SentRequest(0).BreadcrumbHistory.size();
    Plugin.Rpc.Answer(RpcStatus::ServerError);
    EXPECT_TRUE(Log->Contains("RPC failed RpcStatus: ServerError"));
    EXPECT_EQ(Pending("walk"), carried);

    Tick(59);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
    Tick();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    EXPECT_EQ(SentRequest(0).BreadcrumbHistory.size(), carried + 6);
    Plugin.Rpc.Answer(RpcStatus::Success);
    EXPECT_EQ(Pending("walk"), 0U);
}

TEST_F(BreadcrumbSessions, AnEndedSessionRetriesAFailedSendAfterAPeriodNotEveryTick)
{
    CreateAndStart("short", 2, 1);
    Plugin.Rpc.Answer(RpcStatus::Success);
    Tick(2);
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    Plugin.Rpc.Answer(RpcStatus::NoRetriesError);
    Tick(59);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
    Tick();
    ASSERT_EQ(Plugin.Rpc.Held.size(), 1U);
    Plugin.Rpc.Answer(RpcStatus::Success);
    EXPECT_EQ(Pending("short"), 0U);
    Tick(5);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
}

TEST_F(BreadcrumbSessions, ASendThatIsNeverAnsweredIsGivenUp)
{
    CreateAndStart("walk", 1000, 10);
    Plugin.Rpc.Held.clear(); // the initial update is lost
    Tick(BreadcrumbSessionManager::kLostSendTicks - 1);
    EXPECT_TRUE(Plugin.Rpc.Held.empty());
    Tick();
    EXPECT_TRUE(Log->Contains("was never answered"));
    Tick(BreadcrumbSessionManager::rpcTimerS);
    EXPECT_EQ(Plugin.Rpc.Held.size(), 1U);
}

TEST_F(BreadcrumbSessions, ASendThePluginRefusesKeepsTheRecords)
{
    Plugin.Rpc.ThrowOnSend = true;
    CreateAndStart("walk", 100, 1);
    EXPECT_TRUE(Manager.Session("walk")->initialBreadCrumbRequest);
    EXPECT_EQ(Pending("walk"), 1U);
    EXPECT_EQ(Log->Count("Failed to start bread crumb session: walk"), 1);
}

TEST_F(BreadcrumbSessions, KeepsAtMostAThousandRecordsDroppingTheOldest)
{
    Plugin.Rpc.ThrowOnSend = true;
    CreateAndStart("long", 5000, 1);
    Tick(1100);
    const auto session = Manager.Session("long");
    ASSERT_EQ(session->breadcrumbRecordProtoList.size(), BreadcrumbSessionManager::kMaxPendingRecords);
    EXPECT_EQ(session->breadcrumbRecordProtoList.back().Record.TimestampMs, Clock.UnixMillis());
    EXPECT_TRUE(Log->Contains("keeps at most 1000 unsent records"));
}

TEST_F(BreadcrumbSessions, EverySendSetsTheDebugPositionToTheCurrentLocationTheDefaultBeforeAny)
{
    CreateAndStart("walk", 100, 10);
    auto debug = Protos::DebugInfoProto::ParseFrom(Plugin.Rpc.DebugInfo);
    ASSERT_TRUE(debug);
    EXPECT_DOUBLE_EQ(debug->Latitude, BreadcrumbSessionManager::kDefaultLatitudeDeg);
    EXPECT_DOUBLE_EQ(debug->Longitude, BreadcrumbSessionManager::kDefaultLongitudeDeg);
}

TEST_F(BreadcrumbSessions, WithoutAPluginAStartIsRefusedAndNothingIsThrown)
{
    BreadcrumbSessionManager unplugged(Clock);
    unplugged.InitializeBreadcrumbSessionManager(nullptr);
    ASSERT_EQ(
        unplugged.CreateSession({.context = "x", .durationS = 5, .minUpdateIntervalS = 1, .notificationMessage = ""}),
        kSuccess);
    EXPECT_EQ(unplugged.StartSession("x"), kInternalError);
    EXPECT_NO_THROW(unplugged.Update());
    EXPECT_TRUE(Log->Contains("Mirrin plugin must not be null."));
}

TEST_F(BreadcrumbSessions, ACompletionForAReplacedSessionChangesNothing)
{
    CreateAndStart("walk", 2, 1);
    Tick(2); // ended; its trail is out (the initial update is still unanswered, so nothing goes yet)
    Manager.CreateSession({.context = "walk", .durationS = 50, .minUpdateIntervalS = 1, .notificationMessage = ""});
    Plugin.Rpc.Answer(RpcStatus::Success);
    EXPECT_FALSE(Manager.Session("walk")->initialBreadCrumbRequest);
}

// The session operations from other threads while the main thread ticks and answers: run under ThreadSanitizer by
// scripts/tsan-stridelink.
class LockedRpcManager final : public Mirrin::Testing::CallbackRpcManager
{
public:
    [[nodiscard]] std::int32_t PendingRequestCount() const override { return 0; }
    [[nodiscard]] Mirrin::Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                                    Mirrin::Rpc::ActionCallback callback,
                                                                    Mirrin::Tasks::TokenPtr) override
    {
        auto request = std::make_shared<Mirrin::Rpc::ActionRequest>(
            method, std::move(payload), [](std::shared_ptr<const Mirrin::Rpc::IActionResponse>) {});
        std::lock_guard lock(m_mutex);
        m_callbacks[request.get()] = std::move(callback);
        return request;
    }
    using CallbackRpcManager::Send;
    std::int32_t Send(Mirrin::Rpc::ActionRequestPtr request, std::int32_t, std::int32_t) override
    {
        std::lock_guard lock(m_mutex);
        m_sent.push_back(std::move(m_callbacks.at(request.get())));
        m_callbacks.erase(request.get());
        return static_cast<std::int32_t>(m_sent.size());
    }

    // Answers every send so far with success, on the calling (main) thread.
    int AnswerAll()
    {
        std::vector<Mirrin::Rpc::ActionCallback> sent;
        {
            std::lock_guard lock(m_mutex);
            sent.swap(m_sent);
        }
        for (auto& callback : sent)
            callback(Mirrin::Rpc::RpcFuture(CreateActionResponse(1, RpcStatus::Success, {})));
        return static_cast<int>(sent.size());
    }

private:
    std::mutex m_mutex;
    std::map<const void*, Mirrin::Rpc::ActionCallback> m_callbacks;
    std::vector<Mirrin::Rpc::ActionCallback> m_sent;
};

TEST(BreadcrumbSessionThreads, SessionOperationsFromOtherThreadsMeetTheTicksUnderTheLock)
{
    Debugging::LogService::ClearLogStreams();
    Ruvadi::Engine::ManualClock clock;
    LockedRpcManager rpc;
    Mirrin::Testing::PartialPlugin plugin;
    plugin.Serve(rpc);
    plugin.State = Mirrin::PluginState::Active;

    BreadcrumbSessionManager manager(clock);
    manager.InitializeBreadcrumbSessionManager(&plugin);
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 3; ++worker)
        workers.emplace_back(
            [&manager, &stop, &rounds, worker]
            {
                const std::string context = "ctx" + std::to_string(worker);
                for (int round = 0; !stop.load(); ++round)
                {
                    manager.CreateSession(
                        {.context = context, .durationS = 5, .minUpdateIntervalS = 1, .notificationMessage = ""});
                    manager.StartSession(context);
                    Mirrin::Location here;
                    here.LatitudeDeg = round * 0.001;
                    manager.SetCurrentLocation(here);
                    BreadcrumbSessionState state;
                    manager.QuerySession(context, state);
                    if (round % 3 == 0)
                        manager.StopSession(context);
                    rounds.fetch_add(1);
                }
            });
    int answered = 0;
    // Ticks go on until the workers have been at it for a while, however the threads are scheduled.
    for (int tick = 0; tick < 300 || rounds.load() < 600; ++tick)
    {
        clock.Advance(1.0);
        manager.Update();
        answered += rpc.AnswerAll();
    }
    stop.store(true);
    for (auto& worker : workers)
        worker.join();
    answered += rpc.AnswerAll();
    EXPECT_GT(answered, 0);
    EXPECT_GT(manager.UploadsSent(), 0);
}

} // namespace
} // namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
