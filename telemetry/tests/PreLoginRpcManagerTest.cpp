#include "telemetry/PreLoginRpcManager.h"

#include "engine/loopback/LoopbackCertificate.h"
#include "protocol/telemetry/AnalyticsTelemetryBaseEnvelope.msg.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{
using Answer = Ruvadi::FakeGame::FakeWebAnswer;
using Fault = Answer::Fault;
using Web = Ruvadi::FakeGame::FakeWebServer;
using Reply = Ruvadi::Core::Result<ClientTelemetryResponseProto>;
using Status = ClientTelemetryResponseProto::Types::Status;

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
        m_reply.reset();
        transport.SendAsync<ClientTelemetryResponseProto>(OneRequest(),
                                                          [this](Reply reply) { m_reply.emplace(std::move(reply)); });
    }
    std::optional<Reply> m_reply;
};

// What one scripted answer of the gateway does to a POST of a transport without retries.
struct AnswerCase
{
    const char* Name;
    std::vector<Answer> Script;
    int Attempts; // requests that reached the upload endpoint
    bool Succeeds;
    Status ReplyStatus;        // when it succeeds
    std::string Error;         // when it fails
    std::int32_t RetriesAfter; // the transport's retry count afterwards
};

class PreLoginPostAnswers : public PreLoginRpcManagerTest, public testing::WithParamInterface<AnswerCase>
{
};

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
    const auto attempts = std::count_if(
        lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("POST /gateway/client-telemetry-v2 ") != std::string::npos; });
    EXPECT_EQ(attempts, row.Attempts) << testing::PrintToString(lines);
    EXPECT_EQ(transport->RetryCount(), row.RetriesAfter);
}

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
    EXPECT_EQ(m_web->TakeRequestLines().size(), 1U);
    Advance(1); // the second attempt: 500 again
    EXPECT_EQ(m_web->TakeRequestLines().size(), 1U);
    Advance(1000); // the third: answered
    ASSERT_TRUE(m_reply.has_value());
    EXPECT_TRUE(*m_reply);
    EXPECT_EQ(Gateway().Uploads(), 1);
}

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
    transport->Get([&](Ruvadi::Core::Result<std::string> got) { body.emplace(std::move(got)); });
    for (int i = 0; i < 3 && !body; ++i)
        Advance(1000);
    ASSERT_TRUE(body.has_value());
    ASSERT_TRUE(*body) << body->Error().Message;
    EXPECT_EQ(ClientTelemetryClientSettingsProto::ParseFrom(std::string_view(**body))->IsUploadEnabled, true);
    EXPECT_EQ(Gateway().SettingsRequests(), 1);
}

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
    std::string Scheme; // what replaces "https://"
    bool UntrustedCertificate;
    std::string Error; // a part of the error
};

class PreLoginRefusedEndpoints : public PreLoginRpcManagerTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(PreLoginRefusedEndpoints, SendNothing)
{
    const auto& row = GetParam();
    auto options = TransportOptions();
    options.EndpointUrl = row.Scheme.empty() ? std::string() : row.Scheme + m_web->Host();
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

INSTANTIATE_TEST_SUITE_P(Cases, PreLoginRefusedEndpoints,
                         testing::Values(RefusedCase{"PlainHttp", "http://", false, "not an https:// URL"},
                                         RefusedCase{"NoEndpoint", "", false, "no analytics endpoint"},
                                         RefusedCase{"UntrustedCertificate", "https://", true, "certificate"}),
                         [](const auto& info) { return std::string(info.param.Name); });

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
    right->SendAsync<ClientTelemetryResponseProto>(request, [this](Reply reply) { m_reply.emplace(std::move(reply)); });
    ASSERT_TRUE(m_reply.has_value());
    EXPECT_FALSE(*m_reply); // the batch is no TelemetryBatchProto: refused as a bad request
    for (const auto& line : m_lines->Lines())
    {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(options.Key), std::string::npos) << line;
        EXPECT_EQ(line.find("body-marker-bytes"), std::string::npos) << line;
    }
    EXPECT_TRUE(m_lines->Contains("ExecRequestAsync: sent request: POST /gateway/client-telemetry-v2"));
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
