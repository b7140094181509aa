/*
 * Runs the pre-login telemetry service against a fake gateway and checks which events are
 * recorded, when they are sent and what survives on disk. Events go into two queues, one for the
 * age gate and one for the login screen; a queue batches them, keeps them in a file while they
 * cannot be sent, and uploads them once the settings allow it. Tests start a service, record
 * steps, advance the manual clock and read back the gateway's records and the count of stored
 * files. Nothing is uploaded until the first settings download has run, so the difference between
 * a service that has been started and one merely made matters throughout. Creating a second
 * service in the same test stands for the next run of the program.
 */
#include "telemetry/PreLoginTelemetryService.h"

#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{
using Answer = Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Web = Ruvadi::Plugin::FakeGame::FakeWebServer;
// Event names as they appear in the gateway's records; they also tell which message type the
// encoded bytes have to be parsed as.
constexpr const char* kLoginName = "PlatformPreLoginTrackingPlexoproto";
constexpr const char* kAgeGateName = "PlatformPreAgeGateTrackingPlexoproto";

class PreLoginTelemetryServiceTest : public PreLoginFixture
{
protected:
    // A service whose first settings download has run (upload on, the gateway's default).
    std::unique_ptr<PreLoginTelemetryService> StartService()
    {
        auto service = MakeService();
        // EXPECT and not ASSERT, because googletest's fatal assertions cannot be used in a
        // function that returns a value.
        EXPECT_NE(service, nullptr);
        // Fires what is due now without moving the clock, so the download completes while batching
        // waits measured later still start from zero.
        Advance(0);
        return service;
    }
    // Returns the name of the payload case set in each matching record, in the order the gateway
    // received them, so a comparison checks order as well as content. A name other than the login
    // one is parsed as an age-gate message.
    [[nodiscard]] std::vector<std::string> TrackingMethods(std::string_view eventName) const
    {
        std::vector<std::string> methods;
        for (const auto& record : m_web->Analytics().Records())
        {
            if (record.EventName != eventName)
                continue;
            if (eventName == kLoginName)
            {
                const auto message =
                    PlatformPreLoginTrackingPlexoproto::ParseFrom(std::string_view(record.EncodedMessage));
                methods.emplace_back(Ruvadi::Protocol::EnumName(message->PlatformPreLoginEventCase()));
            }
            else
            {
                const auto message =
                    PlatformPreAgeGateTrackingPlexoproto::ParseFrom(std::string_view(record.EncodedMessage));
                methods.emplace_back(Ruvadi::Protocol::EnumName(message->PlatformPreAgeGateEventCase()));
            }
        }
        return methods;
    }
};

// An age-gate result does not wait for the three-second batch. It takes along what its queue
// already holds, so both records arrive in one upload although the clock has not moved since the
// start.
TEST_F(PreLoginTelemetryServiceTest, AgeGateResultIsSentAtOnceWithItsFlags)
{
    auto service = StartService();
    service->RecordAgeGateStartup();
    service->RecordAgeGateResult(true);
    // The result flushes its queue: the startup and the result go together without the batching wait.
    EXPECT_EQ(
        Gateway().TakeLines(),
        (std::vector<std::string>{"prelogin gateway: 2 records (PlatformPreAgeGateTrackingPlexoproto) -> SUCCESS"}));
    const auto records = Gateway().Records();
    ASSERT_EQ(records.size(), 2U);
    // Index 1 is the result because records keep the order in which they were made; index 0 is the
    // startup.
    const auto result = PlatformPreAgeGateTrackingPlexoproto::ParseFrom(std::string_view(records[1].EncodedMessage));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->AgeGateResult().MethodName, "AGE_GATE_RESULT");
    EXPECT_TRUE(result->PreAgeGateMetadata.Get().Minor);
    EXPECT_EQ(result->PreAgeGateMetadata.Get().PreLoginUserId.size(), 32U);
    // The flag is fixed when an event is recorded. Learning that the player is a minor changes
    // this record and later ones, but not the startup already waiting in the queue.
    EXPECT_FALSE(records[1].Common.Get().IsQueryable);
    EXPECT_TRUE(records[0].Common.Get().IsQueryable); // recorded before the player was known to be a minor
    EXPECT_EQ(records[1].Common.Get().RecordId.size(), 26U);
    // The stored copy is gone once the gateway has answered.
    EXPECT_EQ(StoredFiles(), 0U);
}

// The login-screen records pass two gates (an age-gate result in this run, not a minor) and the sign-in record a
// third (the new/returning choice).
struct GateCase
{
    const char* Name;
    std::function<void(PreLoginTelemetryService&)> Steps;
    // In sending order; an empty list demands that not one login-screen record arrived.
    std::vector<std::string> Sent; // the login-screen payloads that reach the gateway
    // Left empty when the row does not check for a warning.
    std::string Warning;           // a line the refusal leaves
};

class PreLoginGates : public PreLoginTelemetryServiceTest, public testing::WithParamInterface<GateCase>
{
};

// The full batching time passes before the check, so an event that was wrongly accepted would have
// been sent by then. Age-gate records also arrive in some rows and are left out of the comparison.
TEST_P(PreLoginGates, DecideWhatIsRecorded)
{
    const auto& row = GetParam();
    auto service = StartService();
    row.Steps(*service);
    Advance(PreLoginTelemetryQueue::BATCHING_TIMEOUT_MS);
    EXPECT_EQ(TrackingMethods(kLoginName), row.Sent);
    if (!row.Warning.empty())
    {
        EXPECT_TRUE(m_lines->Contains(row.Warning)) << testing::PrintToString(m_lines->Lines());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreLoginGates,
    testing::Values(
        GateCase{"SkippedAgeGateRecordsNothing",
                 [](PreLoginTelemetryService& s)
                 {
                     // Both steps stop at the first gate, since no age-gate result exists in this
                     // run.
                     s.RecordLoginStartup();
                     s.RecordLoginReturningPlayer();
                 },
                 {},
                 "PreLoginTelemetryService: Cannot record prelogin prior to determining pre-age gate results."},
        GateCase{"MinorRecordsNoLoginStep",
                 [](PreLoginTelemetryService& s)
                 {
                     // The result itself is accepted and sent even for a minor; it is the login
                     // step after it that is turned away, with a warning different from that of a
                     // missing result.
                     s.RecordAgeGateResult(true);
                     s.RecordLoginStartup();
                 },
                 {},
                 "PreLoginTelemetryService: Will not record pre-login telemetry on minor user."},
        GateCase{"SignInBeforeTheChoiceIsRefused",
                 [](PreLoginTelemetryService& s)
                 {
                     // The adult result opens the first two gates, so the refusal can come only
                     // from the missing new/returning choice.
                     s.RecordAgeGateResult(false);
                     s.RecordLoginCreateAccountOrTrySignIn();
                 },
                 {},
                 "PreLoginTelemetryService: Must set if player is new before recording create account/trying to "
                 "sign in."},
        GateCase{"RefusedChoiceStillCountsForTheSignIn",
                 [](PreLoginTelemetryService& s)
                 {
                     // The choice is remembered although its record is refused. The later sign-in
                     // therefore goes out as the new player's variant, while LoginNewPlayer itself
                     // is absent from the expected list.
                     s.RecordLoginNewPlayer(); // refused: no age-gate result yet
                     s.RecordAgeGateResult(false);
                     s.RecordLoginCreateAccountOrTrySignIn();
                 },
                 {"LoginNewPlayerCreateAccount"},
                 ""},
        GateCase{"AdultRecordsEveryStep",
                 [](PreLoginTelemetryService& s)
                 {
                     // The last step has no name of its own: after a returning choice it becomes
                     // LoginReturningPlayerSignIn, and after a new one
                     // LoginNewPlayerCreateAccount.
                     s.RecordAgeGateResult(false);
                     s.RecordLoginStartup();
                     s.RecordLoginReturningPlayer();
                     s.RecordLoginCreateAccountOrTrySignIn();
                 },
                 {"LoginStartup", "LoginReturningPlayer", "LoginReturningPlayerSignIn"},
                 ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The wait restarts with each event. The first, at 0 ms, would be due at 3000; the second, at
// 2000, moves that to 5000, so nothing is sent at 4999 and both go at 5000. The third, at 6000,
// finds an empty queue and goes alone at 9000.
TEST_F(PreLoginTelemetryServiceTest, EventsWithinThreeSecondsShareABatch)
{
    auto service = StartService();
    // Opens the login gates. Its own upload happens at once and its line is taken away, so the
    // comparisons below see login batches alone.
    service->RecordAgeGateResult(false);
    (void)Gateway().TakeLines();
    service->RecordLoginStartup();
    Advance(2000);
    service->RecordLoginNewPlayer(); // moves the batch to 3 s after this one
    Advance(2999);
    EXPECT_TRUE(Gateway().TakeLines().empty());
    Advance(1);
    EXPECT_EQ(
        Gateway().TakeLines(),
        (std::vector<std::string>{"prelogin gateway: 2 records (PlatformPreLoginTrackingPlexoproto) -> SUCCESS"}));
    Advance(1000); // 4 s after the second event
    service->RecordLoginCreateAccountOrTrySignIn();
    Advance(3000);
    EXPECT_EQ(
        Gateway().TakeLines(),
        (std::vector<std::string>{"prelogin gateway: 1 records (PlatformPreLoginTrackingPlexoproto) -> SUCCESS"}));
}

// A stored batch is merged with the next run's events instead of getting a file of its own, so the
// count stays at two, one per queue, however many runs pass with upload off. Nothing is lost on
// the way: three runs of two age-gate events and one login event give 6 and 3 records, delivered
// in two uploads.
TEST_F(PreLoginTelemetryServiceTest, WithUploadOffRunsKeepOneFilePerQueueAndSendThemOnceEnabled)
{
    auto off = Ruvadi::Plugin::FakeGame::FakeAnalyticsGateway::DefaultSettings();
    off.IsUploadEnabled = false;
    Gateway().SetSettings(off);
    for (int run = 0; run < 3; ++run)
    {
        // Destroyed at the end of the loop body, so the next pass has only the files to go on.
        auto service = StartService();
        EXPECT_FALSE(service->IsUploadEnabled());
        service->RecordAgeGateStartup();
        service->RecordAgeGateResult(false);
        service->RecordLoginStartup();
        // Lets the login queue's wait run out, so the event is written to its file; the age-gate
        // queue was already flushed by the result.
        Advance(PreLoginTelemetryQueue::BATCHING_TIMEOUT_MS);
        EXPECT_EQ(StoredFiles(), 2U) << "run " << run;
    }
    EXPECT_EQ(Gateway().Uploads(), 0);
    Gateway().SetSettings(Ruvadi::Plugin::FakeGame::FakeAnalyticsGateway::DefaultSettings());
    auto service = StartService(); // the download turns upload on, and both queues flush
    EXPECT_TRUE(service->IsUploadEnabled());
    EXPECT_EQ(Gateway().Uploads(), 2);
    EXPECT_EQ(TrackingMethods(kAgeGateName).size(), 6U);
    EXPECT_EQ(TrackingMethods(kLoginName).size(), 3U);
    EXPECT_EQ(StoredFiles(), 0U);
}

// A FAILURE verdict is an answer, so the batch counts as delivered and is deleted; sending it
// again would bring the same verdict. Compare the transport failure in the next test, where the
// file is kept.
TEST_F(PreLoginTelemetryServiceTest, FailureVerdictDeletesTheBatch)
{
    m_web->Script(Web::kAnalyticsUploadPath, {Answer::WithStatus(2)});
    auto service = StartService();
    service->RecordAgeGateResult(false);
    EXPECT_EQ(
        Gateway().TakeLines(),
        (std::vector<std::string>{"prelogin gateway: 1 records (PlatformPreAgeGateTrackingPlexoproto) -> FAILURE"}));
    EXPECT_EQ(StoredFiles(), 0U);
    EXPECT_TRUE(m_lines->Contains("Failed to upload pre-login telemetry. status: FAILURE"));
    // An explicit flush and a wait of ten seconds both find nothing to send. Only one bad answer
    // was scripted, so a second upload would have gone through and raised the count to 2.
    service->Flush();
    Advance(10000);
    EXPECT_EQ(Gateway().Uploads(), 1);
}

// With a 503 there is no verdict on the batch, so its file has to stay for a later run.
TEST_F(PreLoginTelemetryServiceTest, TransportFailureKeepsTheBatchForTheNextRun)
{
    // Covers one request; the next run's upload gets the default success.
    m_web->Script(Web::kAnalyticsUploadPath, {Answer::WithHttpStatus(503)});
    {
        auto service = StartService();
        service->RecordAgeGateResult(false);
        EXPECT_EQ(StoredFiles(), 1U);
        EXPECT_TRUE(m_lines->Contains("Failed to upload pre-login telemetry. Retry count exceeded"));
        EXPECT_TRUE(m_lines->Contains("Failed to upload pre-login telemetry. Faulty task."));
    }
    auto service = StartService(); // its first run sends the stored batch before any new event
    service->RecordAgeGateStartup();
    Advance(PreLoginTelemetryQueue::BATCHING_TIMEOUT_MS);
    // Counts arrivals by record id. Two ids seen once each mean that the stored event was neither
    // lost nor sent again along with the new one.
    const auto counts = Gateway().RecordCounts();
    EXPECT_EQ(counts.size(), 2U);
    for (const auto& [id, times] : counts)
    {
        EXPECT_EQ(times, 1) << id;
    }
    // The stored event comes first because it went out during the second start, before the new one
    // was recorded.
    EXPECT_EQ(TrackingMethods(kAgeGateName), (std::vector<std::string>{"AgeGateResult", "AgeGateStartup"}));
    EXPECT_EQ(StoredFiles(), 0U);
}

TEST_F(PreLoginTelemetryServiceTest, StoredBatchGoesWithNewerEventsInOneUpload)
{
    auto off = Ruvadi::Plugin::FakeGame::FakeAnalyticsGateway::DefaultSettings();
    off.IsUploadEnabled = false;
    Gateway().SetSettings(off);
    {
        auto service = StartService();
        service->RecordAgeGateResult(false);
    }
    Gateway().SetSettings(Ruvadi::Plugin::FakeGame::FakeAnalyticsGateway::DefaultSettings());
    // MakeService and not StartService: the download has to stay pending while new events join the
    // stored one.
    auto service = MakeService(); // no settings yet: the stored batch waits
    service->RecordAgeGateStartup();
    // A result normally flushes at once, but without settings the flush cannot upload, so the
    // event waits with the others.
    service->RecordAgeGateResult(false);
    // Runs the download, which releases the queue: 1 stored record and 2 new ones make the 3 in a
    // single upload.
    Advance(0);
    EXPECT_EQ(
        Gateway().TakeLines(),
        (std::vector<std::string>{"prelogin gateway: 3 records (PlatformPreAgeGateTrackingPlexoproto) -> SUCCESS"}));
}

// Many events arrive with no time passing between them, so the batching timer cannot help. The
// queue has to empty its pending list by itself before it reaches its limit, beyond which events
// are discarded.
TEST_F(PreLoginTelemetryServiceTest, BurstOfOneHundredFiftyLosesNone)
{
    auto service = StartService();
    service->RecordAgeGateResult(false);
    std::size_t mostWaiting = 0;
    for (int i = 0; i < 150; ++i)
    {
        service->RecordLoginStartup();
        // Sampled after each event, because the count drops again whenever the queue empties
        // itself and a look at the end would miss the peak.
        mostWaiting = std::max(mostWaiting, service->LoginQueue().PendingCount());
    }
    Advance(PreLoginTelemetryQueue::BATCHING_TIMEOUT_MS);
    EXPECT_LT(mostWaiting, PreLoginTelemetryQueue::MAX_PENDING_EVENT_COUNT);
    EXPECT_EQ(TrackingMethods(kLoginName).size(), 150U);
    std::set<std::string> ids;
    for (const auto& record : Gateway().Records())
        ids.insert(record.Common.Get().RecordId);
    // 150 login events and the one age-gate result; a set, so an id used twice or a lost record
    // would make it smaller.
    EXPECT_EQ(ids.size(), 151U);
    EXPECT_FALSE(m_lines->Contains("1 event has been discarded."));
}

// Without settings nothing can be uploaded, so the events survive only if they are written to disk
// on quitting. The next run then delivers them in their original order without recording anything
// new.
TEST_F(PreLoginTelemetryServiceTest, QuitWithinTheBatchingWindowLosesNone)
{
    {
        auto service = MakeService(); // the quit comes before any settings download
        service->RecordAgeGateResult(false);
        service->RecordLoginStartup();
        service->RecordLoginNewPlayer();
        service->StoreAndFlush(); // what the manager does on a quit, a pause and its shutdown
    }
    // One file for each queue: the result in one, the two login events in the other.
    EXPECT_EQ(StoredFiles(), 2U);
    auto service = StartService();
    EXPECT_EQ(TrackingMethods(kLoginName), (std::vector<std::string>{"LoginStartup", "LoginNewPlayer"}));
    EXPECT_EQ(TrackingMethods(kAgeGateName), (std::vector<std::string>{"AgeGateResult"}));
}

// Values from the server are not taken as they come: 60 seconds is raised to the lower bound of
// 300, and a period too large for a timer leaves none running.
TEST_F(PreLoginTelemetryServiceTest, SettingsIntervalHasItsLowerBoundAndReinitialisingDropsSubscribers)
{
    auto service = StartService();
    auto& settings = service->Settings();
    auto record = PreLoginTelemetrySettingsDownloader::CreateDefaultSettingsProto();
    record.SettingsUpdateIntervalInSec = 60;
    record.IsUploadEnabled = false;
    int calls = 0;
    // Counts notifications; the expected total stays at 1 after Initialize, which shows that the
    // subscriber was dropped.
    auto subscription = settings.SubscribeSettingsUpdated([&](const auto&, const auto&) { ++calls; });
    settings.UpdateTelemetrySetting(record);
    EXPECT_EQ(settings.GetSettingsCopy().SettingsUpdateIntervalInSec, 300);
    EXPECT_EQ(calls, 1);
    settings.Initialize(nullptr, {}, {}, false);
    // Switched back so that the update carries a real change; the unchanged call count then cannot
    // be explained by an update that brought nothing new.
    record.IsUploadEnabled = true;
    settings.UpdateTelemetrySetting(record);
    EXPECT_EQ(calls, 1);
    // A period no timer can take (from the wire, beyond what milliseconds hold) stops the timer.
    record.SettingsUpdateIntervalInSec = std::numeric_limits<std::int64_t>::max();
    settings.UpdateTelemetrySetting(record);
    EXPECT_TRUE(m_lines->Contains("Timer change too crazy"));
    // The earlier timer has to be gone as well, not left running with its old period.
    EXPECT_FALSE(m_timers.NextDueInMs().has_value());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
