/*
 * Drives the pre-login transport against a fake HTTPS server and checks how its POSTs and GETs
 * end: answered, retried, timed out, refused before sending, or cancelled. A test scripts the
 * answers for one path, builds a transport, starts an exchange, and moves a manual clock forward
 * so that due retries run on the test's own thread. The outcome is read from the completion, the
 * server's request lines, the gateway's counters and the captured log. Script the server before
 * starting an exchange, since with the fixture's transport the first attempt has already run when
 * the call returns. The in-flight cancel test runs its attempts on separate threads instead and
 * has to join them before it judges the result.
 */
#include "telemetry/PreLoginRpcManager.h"

#include "engine/loopback/LoopbackCertificate.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{
using Answer = Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Fault = Answer::Fault;
using Web = Ruvadi::Plugin::FakeGame::FakeWebServer;
using Reply = Ruvadi::Core::Result<ClientTelemetryResponseProto>;
using Status = ClientTelemetryResponseProto::Types::Status;

// The batch is left unset; the gateway's default answer to such a request is still SUCCESS, so
// tests that look at transport behaviour need no real records.
TelemetryRequestProto OneRequest()
{
    TelemetryRequestProto request;
    request.ApiVersion = "1";
    request.MessageVersion = "1";
    return request;
}

class PreLoginRpcManagerTest : public PreLoginFixture
{
protected:
    // Posts one request; the reply once the exchange ended (it may need timer advances first).
    void Post(PreLoginRpcManager& transport)
    {
        // Without the reset, the reply of an earlier Post could pass for the reply of this one.
        m_reply.reset();
        transport.SendAsync<ClientTelemetryResponseProto>(OneRequest(),
                                                          [this](Reply reply) { m_reply.emplace(std::move(reply)); });
    }
    // Two levels to check: an empty optional means the exchange has not ended, while a filled one
    // holding an error means it ended in failure. Test has_value() before looking at the Result.
    std::optional<Reply> m_reply;
};

// What one scripted answer of the gateway does to a POST of a transport without retries.
struct AnswerCase
{
    const char* Name;
    // Answers are used up in order, one per request; after the last one the server falls back to
    // its default success. One HttpError therefore means a failed attempt followed by a good one,
    // and an empty script means success at once.
    std::vector<Answer> Script;
    int Attempts; // requests that reached the upload endpoint
    // True when a reply message was obtained, whatever its verdict: a FAILURE or UNSET status
    // still counts as success of the exchange.
    bool Succeeds;
    Status ReplyStatus;        // when it succeeds
    std::string Error;         // when it fails
    // Starts at 0 with the default options. A row with an HttpError answer expects 3, because that
    // answer raises the transport's own allowance, and the raised value outlasts the exchange.
    std::int32_t RetriesAfter; // the transport's retry count afterwards
};

class PreLoginPostAnswers : public PreLoginRpcManagerTest, public testing::WithParamInterface<AnswerCase>
{
};

// Four attempts need three waits, so the loop's bound of four advances leaves one to spare, and a
// transport that hangs ends in a failed assertion instead of an endless loop.
TEST_P(PreLoginPostAnswers, EndsAsTheAnswerSays)
{
    const auto& row = GetParam();
    m_web->Script(Web::kAnalyticsUploadPath, row.Script);
    auto transport = MakeTransport(TransportOptions());
    Post(*transport);
    // Server errors are retried 1000 ms apart; advance the waits one by one.
    for (int i = 0; i < 4 && !m_reply; ++i)
        Advance(1000);
    ASSERT_TRUE(m_reply.has_value());
    // Has to stop the test on a mismatch: the branches below read either the value or the error,
    // and only one of them exists.
    ASSERT_EQ(static_cast<bool>(*m_reply), row.Succeeds) << (*m_reply ? "" : m_reply->Error().Message);
    if (row.Succeeds)
    {
        EXPECT_EQ((*m_reply)->Status, row.ReplyStatus);
    }
    else
    {
        EXPECT_EQ(m_reply->Error().Message, row.Error);
    }
    const auto lines = m_web->TakeRequestLines();
    // Counts at the web server because a 500 answer is given before the gateway records anything.
    // The space after the path keeps longer paths, such as the settings one, out of the count.
    const auto attempts = std::count_if(
        lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("POST /gateway/client-telemetry-v2 ") != std::string::npos; });
    EXPECT_EQ(attempts, row.Attempts) << testing::PrintToString(lines);
    EXPECT_EQ(transport->RetryCount(), row.RetriesAfter);
}

// The rows separate two kinds of failure. HttpError raises the retry allowance from 0 to 3, so
// four such answers give attempts at 0, 1000, 2000 and 3000 ms, which is 1 + 3 = 4. The 503, the
// redirect, the closed connection and the unreadable body leave it at 0 and end after one attempt.
// An empty body is a valid message with its fields at their defaults, hence UNSET and not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreLoginPostAnswers,
    testing::Values(
        AnswerCase{"Success", {}, 1, true, Status::SUCCESS, "", 0},
        AnswerCase{"FailureVerdictIsStillAnAnswer", {Answer::WithStatus(2)}, 1, true, Status::FAILURE, "", 0},
        AnswerCase{"EmptyBodyIsUnset", {Answer::WithStatus(1, true)}, 1, true, Status::UNSET, "", 0},
        AnswerCase{"ServiceUnavailableMakesOneAttempt",
                   {Answer::WithHttpStatus(503)},
                   1,
                   false,
                   Status::UNSET,
                   "Retry count exceeded",
                   0},
        AnswerCase{"ServerErrorIsTriedFourTimes",
                   {Answer::WithFault(Fault::HttpError), Answer::WithFault(Fault::HttpError),
                    Answer::WithFault(Fault::HttpError), Answer::WithFault(Fault::HttpError)},
                   4,
                   false,
                   Status::UNSET,
                   "Retry count exceeded",
                   3},
        AnswerCase{"ServerErrorThenSuccess", {Answer::WithFault(Fault::HttpError)}, 2, true, Status::SUCCESS, "", 3},
        AnswerCase{
            "RedirectIsNotFollowed", {Answer::WithHttpStatus(302)}, 1, false, Status::UNSET, "Retry count exceeded", 0},
        AnswerCase{"ClosedConnectionFailsTheAttempt",
                   {Answer::WithFault(Fault::Close)},
                   1,
                   false,
                   Status::UNSET,
                   "Retry count exceeded",
                   0},
        AnswerCase{"BodyThatIsNotAMessageFailsTheAttempt",
                   {Answer::WithFault(Fault::Unparsable)},
                   1,
                   false,
                   Status::UNSET,
                   "Retry count exceeded",
                   0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Checks both sides of the wait: nothing happens at 999 ms and the second attempt goes out at 1000
// ms. The third goes out at 2000 ms, finds the script used up and gets the default answer.
TEST_F(PreLoginRpcManagerTest, ServerErrorAttemptsAreOneSecondApart)
{
    m_web->Script(Web::kAnalyticsUploadPath,
                  {Answer::WithFault(Fault::HttpError), Answer::WithFault(Fault::HttpError)});
    auto transport = MakeTransport(TransportOptions());
    Post(*transport);
    EXPECT_EQ(Gateway().Uploads(), 0); // the 500 answers never reach the gateway's records
    EXPECT_EQ(m_timers.NextDueInMs(), std::optional<std::int64_t>(1000));
    Advance(999);
    EXPECT_FALSE(m_reply.has_value());
    // Taking the lines also empties them, so this 1 is the first request and the 1 after the next
    // advance is the second request alone.
    EXPECT_EQ(m_web->TakeRequestLines().size(), 1U);
    Advance(1); // the second attempt: 500 again
    EXPECT_EQ(m_web->TakeRequestLines().size(), 1U);
    Advance(1000); // the third: answered
    ASSERT_TRUE(m_reply.has_value());
    EXPECT_TRUE(*m_reply);
    EXPECT_EQ(Gateway().Uploads(), 1);
}

// The allowance raised by a POST belongs to the transport, not to that exchange. The GET can
// therefore take 500, 503 and 500 and still succeed on its fourth attempt, although the options
// allow no retries and a 503 would end a fresh transport's exchange at once.
TEST_F(PreLoginRpcManagerTest, AfterAServerErrorLaterGetsAllowThreeRetries)
{
    m_web->Script(Web::kAnalyticsUploadPath, {Answer::WithFault(Fault::HttpError)});
    auto transport = MakeTransport(TransportOptions());
    Post(*transport);
    Advance(1000);
    ASSERT_TRUE(m_reply && *m_reply);
    m_web->Script(Web::kAnalyticsSettingsPath, {Answer::WithFault(Fault::HttpError), Answer::WithHttpStatus(503),
                                                Answer::WithFault(Fault::HttpError)});
    std::optional<Ruvadi::Core::Result<std::string>> body;
    // The completion writes to a local by reference, so the exchange has to end before this scope
    // does.
    transport->Get([&](Ruvadi::Core::Result<std::string> got) { body.emplace(std::move(got)); });
    for (int i = 0; i < 3 && !body; ++i)
        Advance(1000);
    ASSERT_TRUE(body.has_value());
    ASSERT_TRUE(*body) << body->Error().Message;
    EXPECT_EQ(ClientTelemetryClientSettingsProto::ParseFrom(std::string_view(**body))->IsUploadEnabled, true);
    // Four requests were made, but the three scripted errors were answered ahead of the gateway,
    // which saw the last one alone.
    EXPECT_EQ(Gateway().SettingsRequests(), 1);
}

// Retries are allowed here, so the missing timer shows that success leaves no wait behind.
TEST_F(PreLoginRpcManagerTest, GetThatSucceedsAtOnceMakesOneRequest)
{
    auto transport = MakeTransport(TransportOptions(3));
    std::optional<Ruvadi::Core::Result<std::string>> body;
    transport->Get([&](Ruvadi::Core::Result<std::string> got) { body.emplace(std::move(got)); });
    ASSERT_TRUE(body.has_value());
    EXPECT_TRUE(*body);
    EXPECT_EQ(m_web->TakeRequestLines(),
              (std::vector<std::string>{"fake web: GET /gateway/client-telemetry-v2/settings -> 200"}));
    EXPECT_FALSE(m_timers.NextDueInMs().has_value());
}

// One allowed retry gives two attempts, 503 and then 404. A GET reports the error of its final
// attempt, unlike the POST, which ends with the general "Retry count exceeded".
TEST_F(PreLoginRpcManagerTest, GetFailsWithItsLastErrorOnceItsAttemptsAreSpent)
{
    m_web->Script(Web::kAnalyticsSettingsPath, {Answer::WithHttpStatus(503), Answer::WithHttpStatus(404)});
    auto transport = MakeTransport(TransportOptions(1));
    std::optional<Ruvadi::Core::Result<std::string>> body;
    transport->Get([&](Ruvadi::Core::Result<std::string> got) { body.emplace(std::move(got)); });
    Advance(1000);
    ASSERT_TRUE(body.has_value());
    ASSERT_FALSE(*body);
    EXPECT_NE(body->Error().Message.find("404"), std::string::npos) << body->Error().Message;
}

// The time-out runs in real time, not on the manual clock: no Advance is needed, and Post blocks
// for about 300 ms until the transfer gives up. The reply carries the general message, so the
// actual cause is looked for in the log.
TEST_F(PreLoginRpcManagerTest, StalledGatewayEndsByTheTimeOut)
{
    m_web->Script(Web::kAnalyticsUploadPath, {Answer::WithFault(Fault::Stall)});
    auto options = TransportOptions();
    options.TotalTimeoutMs = 300;
    auto transport = MakeTransport(options);
    Post(*transport);
    ASSERT_TRUE(m_reply.has_value());
    ASSERT_FALSE(*m_reply);
    EXPECT_EQ(m_reply->Error().Message, "Retry count exceeded");
    EXPECT_TRUE(m_lines->Contains("timed out")) << testing::PrintToString(m_lines->Lines());
}

// Exchanges that must never reach the gateway: nothing is sent and the reason is given.
struct RefusedCase
{
    const char* Name;
    // Empty means that the endpoint URL is left empty altogether, host included.
    std::string Scheme; // what replaces "https://"
    // When set, the transport is given the certificate of an unrelated key pair as its CA file, so
    // the server's own certificate does not verify.
    bool UntrustedCertificate;
    // Looked for in the GET's error; the POST is merely required to fail.
    std::string Error; // a part of the error
};

class PreLoginRefusedEndpoints : public PreLoginRpcManagerTest, public testing::WithParamInterface<RefusedCase>
{
};

// Both exchanges run on one transport and both have to end at once, with no advance of the timers.
TEST_P(PreLoginRefusedEndpoints, SendNothing)
{
    const auto& row = GetParam();
    auto options = TransportOptions();
    options.EndpointUrl = row.Scheme.empty() ? std::string() : row.Scheme + m_web->Host();
    // Declared outside the branch so that the second certificate lives until both exchanges are
    // over.
    std::optional<Ruvadi::Engine::Loopback::LoopbackCertificate> other;
    if (row.UntrustedCertificate)
    {
        other.emplace("prelogin-untrusted");
        options.CaFile = other->CertFile();
    }
    auto transport = MakeTransport(options);
    Post(*transport);
    std::optional<Ruvadi::Core::Result<std::string>> body;
    transport->Get([&](Ruvadi::Core::Result<std::string> got) { body.emplace(std::move(got)); });
    ASSERT_TRUE(m_reply.has_value());
    ASSERT_TRUE(body.has_value());
    EXPECT_FALSE(*m_reply);
    ASSERT_FALSE(*body);
    EXPECT_NE(body->Error().Message.find(row.Error), std::string::npos) << body->Error().Message;
    EXPECT_EQ(Gateway().Uploads(), 0);
    EXPECT_EQ(Gateway().SettingsRequests(), 0);
}

// The first two rows fail on the URL itself. The third has a valid URL and fails on the
// certificate check, before any HTTP request can reach the gateway.
INSTANTIATE_TEST_SUITE_P(Cases, PreLoginRefusedEndpoints,
                         testing::Values(RefusedCase{"PlainHttp", "http://", false, "not an https:// URL"},
                                         RefusedCase{"NoEndpoint", "", false, "no analytics endpoint"},
                                         RefusedCase{"UntrustedCertificate", "https://", true, "certificate"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Uses two transports so that the log holds a refused and an accepted key. The gateway's refusal
// count shows that the key is really sent, which the log alone must not reveal.
TEST_F(PreLoginRpcManagerTest, SendsItsKeyAndNeverLogsItOrTheBody)
{
    auto options = TransportOptions();
    options.Key = "a-wrong-key-of-the-right-length-00000";
    auto wrong = MakeTransport(options);
    Post(*wrong);
    ASSERT_TRUE(m_reply.has_value());
    EXPECT_FALSE(*m_reply);
    EXPECT_EQ(Gateway().Refused(), 1);

    auto right = MakeTransport(TransportOptions());
    auto request = OneRequest();
    request.TelemetryBatch = "body-marker-bytes";
    // Called directly because Post builds its own request and could not carry the marker.
    right->SendAsync<ClientTelemetryResponseProto>(request, [this](Reply reply) { m_reply.emplace(std::move(reply)); });
    ASSERT_TRUE(m_reply.has_value());
    EXPECT_FALSE(*m_reply); // the batch is no TelemetryBatchProto: refused as a bad request
    // Covers the lines of both transports, including those written when the exchanges failed,
    // where dumping the request would be most tempting.
    for (const auto& line : m_lines->Lines())
    {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(options.Key), std::string::npos) << line;
        EXPECT_EQ(line.find("body-marker-bytes"), std::string::npos) << line;
    }
    // Shows that request logging was on, so the absence of the key and body above is not just the
    // result of an empty log.
    EXPECT_TRUE(m_lines->Contains("ExecRequestAsync: sent request: POST /gateway/client-telemetry-v2"));
}

// Runs each attempt on a thread of its own, so the test's thread is free to cancel one in flight.
class ThreadExecutor
{
public:
    // Destroying a std::thread that is still joinable terminates the process, so leftovers are
    // joined even when an assertion leaves the test early.
    ~ThreadExecutor() { Join(); }
    // The returned function holds a pointer to this object, which therefore has to outlive any
    // transport using it. Declare it before the transport, so that it is destroyed after it.
    [[nodiscard]] Corvane::Platform::Mirrin::Tasks::Executor Executor()
    {
        return [this](Corvane::Platform::Mirrin::Tasks::Action work)
        {
            std::lock_guard lock(m_lock);
            m_threads.emplace_back(std::move(work));
        };
    }
    // Waits for every attempt to end; none may start another once the exchanges are over.
    void Join()
    {
        // The threads are moved out under the lock and joined without it. An attempt that hands in
        // more work while being joined needs the same lock, and holding it here would deadlock.
        // Work added after the swap waits for the next Join.
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_lock);
            threads.swap(m_threads);
        }
        for (auto& thread : threads)
            thread.join();
    }

private:
    std::mutex m_lock;
    std::vector<std::thread> m_threads;
};

// Every ending of one exchange, as its completion reported them; any thread.
struct Endings
{
    // Endings are collected in a list and not in a single slot, so a completion that runs twice
    // shows up as a second entry.
    void Add(Ruvadi::Core::Result<std::string> body)
    {
        std::lock_guard lock(Lock);
        Bodies.push_back(std::move(body));
        Changed.notify_all();
    }
    // A bounded wait: far longer than any cancelled transfer takes to end.
    bool WaitForOne()
    {
        std::unique_lock lock(Lock);
        return Changed.wait_for(lock, std::chrono::seconds(30), [this] { return !Bodies.empty(); });
    }
    // Public so that a test can hold it while reading Bodies. It is not recursive: calling Add or
    // WaitForOne with it held would deadlock.
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<Ruvadi::Core::Result<std::string>> Bodies;
};

enum class Exchange
{
    Post,
    Get,
};

struct CancelCase
{
    const char* Name;
    Exchange What;
};

// Runs each cancel test for both exchanges, since a POST and a GET must end alike when their stop
// token fires.
class PreLoginCancelledExchanges : public PreLoginRpcManagerTest, public testing::WithParamInterface<CancelCase>
{
protected:
    // Uses the overload of SendAsync that takes bytes, whose completion has the same type as that
    // of Get, so one handler and one set of checks serve both.
    void Start(PreLoginRpcManager& transport, std::stop_token cancel)
    {
        auto done = [this](Ruvadi::Core::Result<std::string> body)
        {
            m_endings.Add(std::move(body));
        };
        if (GetParam().What == Exchange::Post)
            transport.SendAsync(OneRequest().ToByteArray(), {}, std::move(cancel), std::move(done));
        else
            transport.Get(std::move(cancel), std::move(done));
    }
    // Has to name the path that Start will request; otherwise the scripted answer would wait on
    // the other path and the exchange would simply succeed.
    [[nodiscard]] std::string_view Path() const
    {
        return GetParam().What == Exchange::Post ? Web::kAnalyticsUploadPath : Web::kAnalyticsSettingsPath;
    }
    // Takes the lock itself, so call it without holding it. A failed ASSERT leaves this helper but
    // not the test that called it.
    void ExpectCancelledOnce()
    {
        std::lock_guard lock(m_endings.Lock);
        ASSERT_EQ(m_endings.Bodies.size(), 1U);
        ASSERT_FALSE(m_endings.Bodies.front());
        EXPECT_EQ(m_endings.Bodies.front().Error().Code, Ruvadi::Core::ErrorCode::Cancelled);
        EXPECT_EQ(m_endings.Bodies.front().Error().Message, PreLoginRpcManager::kCancelledMessage);
    }
    // A fixture member, so it outlives the transports and threads in the test bodies, and a late
    // completion still has somewhere to report.
    Endings m_endings;
};

TEST_P(PreLoginCancelledExchanges, CancelInFlightAbortsTheTransferAndEndsAsCancelledOnce)
{
    m_web->Script(Path(), {Answer::WithFault(Fault::Stall)});
    auto options = TransportOptions(3);
    options.TotalTimeoutMs = 120000; // only the cancel can end the stalled transfer in time
    // With the fixture's own executor, the stalled transfer would hold the test's thread inside
    // Start and the cancel could not be requested.
    ThreadExecutor threads;
    auto transport =
        std::make_unique<PreLoginRpcManager>(std::move(options), threads.Executor(), m_timers.Factory(), m_log.get());
    std::stop_source cancel;
    Start(*transport, cancel.get_token());
    // Waits until the server holds the request. Stopping earlier could cancel an exchange that had
    // not been sent, which is a different case. The bound keeps a request that never arrives from
    // hanging the test.
    for (int i = 0; i < 3'000'000 && m_web->StalledRequests() == 0; ++i)
        std::this_thread::yield();
    ASSERT_EQ(m_web->StalledRequests(), 1U);

    cancel.request_stop();
    ASSERT_TRUE(m_endings.WaitForOne());
    // Once the attempt's thread has ended it cannot add a second ending or set a timer behind the
    // checks that follow.
    threads.Join();
    ExpectCancelledOnce();
    // No retry is waiting and none is made later.
    EXPECT_FALSE(m_timers.NextDueInMs().has_value());
    // Five seconds is well past the 1000 ms retry spacing, so a retry left over from the three
    // allowed would run here and show as a second ending or a second stalled request.
    Advance(5000);
    threads.Join();
    ExpectCancelledOnce();
    EXPECT_EQ(m_web->StalledRequests(), 1U);
}

// With three retries allowed, the first 503 leaves the exchange waiting on a timer. The second
// scripted 503 would be used only if the cancelled retry were still made.
TEST_P(PreLoginCancelledExchanges, CancelDuringTheRetryWaitStopsItAndMakesNoFurtherAttempt)
{
    m_web->Script(Path(), {Answer::WithHttpStatus(503), Answer::WithHttpStatus(503)});
    auto transport = MakeTransport(TransportOptions(3));
    std::stop_source cancel;
    Start(*transport, cancel.get_token());
    ASSERT_TRUE(m_endings.Bodies.empty());
    ASSERT_TRUE(m_timers.NextDueInMs().has_value());

    // No advance comes between the stop and the check: the exchange has to end from within the
    // stop request and not when the timer would have fired.
    cancel.request_stop();
    ExpectCancelledOnce();
    EXPECT_FALSE(m_timers.NextDueInMs().has_value());
    Advance(5000);
    ExpectCancelledOnce();
    EXPECT_EQ(m_web->TakeRequestLines().size(), 1U);
}

// Even with the token already stopped, the completion must run once with the cancelled error, so a
// caller waiting for it is not left hanging.
TEST_P(PreLoginCancelledExchanges, CancelledBeforeItStartsSendsNothing)
{
    auto transport = MakeTransport(TransportOptions());
    std::stop_source cancel;
    cancel.request_stop();
    Start(*transport, cancel.get_token());
    ExpectCancelledOnce();
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
}

// The exchange has ended when Start returns, so the late stop must neither add a second ending nor
// turn the success into a cancellation.
TEST_P(PreLoginCancelledExchanges, StopAfterTheEndChangesNothing)
{
    auto transport = MakeTransport(TransportOptions());
    std::stop_source cancel;
    Start(*transport, cancel.get_token());
    cancel.request_stop();
    std::lock_guard lock(m_endings.Lock);
    ASSERT_EQ(m_endings.Bodies.size(), 1U);
    EXPECT_TRUE(m_endings.Bodies.front()) << m_endings.Bodies.front().Error().Message;
}

INSTANTIATE_TEST_SUITE_P(Exchanges, PreLoginCancelledExchanges,
                         testing::Values(CancelCase{"Post", Exchange::Post}, CancelCase{"Get", Exchange::Get}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
