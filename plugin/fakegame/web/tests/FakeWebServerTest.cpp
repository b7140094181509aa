#include "plugin/fakegame/web/FakeWebServer.h"

#include "engine/FixtureTokens.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::CreateGuestLoginSecretTokenRequestProto;
using Corvane::Platform::Internal::Protos::CreateGuestLoginSecretTokenResponseProto;
using Status = CreateGuestLoginSecretTokenResponseProto::Types::Status;
using Fault = FakeWebAnswer::Fault;

constexpr const char* kApiKey = "6b0d8f7e-1c2a-4e5b-9d3f-7a8c9b0e1d2f";
constexpr const char* kDeviceId = "device-42";

std::string CreateRequest(const std::string& apiKey = kApiKey)
{
    CreateGuestLoginSecretTokenRequestProto request;
    request.ApiKey = apiKey;
    request.DeviceId = kDeviceId;
    return request.ToByteArray();
}

class FakeWebServerTest : public Testing::FakeWebFixture
{
protected:
    FakeWebServerTest() : FakeWebFixture(kApiKey) {}

    Engine::WebResponse PutTicket(const std::string& path, const std::string& body,
                                  const std::string& accept = "application/json", const std::string& method = "PUT")
    {
        Headers headers;
        if (!accept.empty())
            headers.emplace_back("Accept", accept);
        return Send(method, path, body, "application/json", {}, headers);
    }
};

TEST_F(FakeWebServerTest, IssuesAGuestSecretAndReportsTheRequest)
{
    EXPECT_EQ(m_web->Host().rfind("127.0.0.1:", 0), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_web->CaFile()));

    const auto response = Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest());
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, 200);
    const auto answer = CreateGuestLoginSecretTokenResponseProto::ParseFrom(std::string_view(response.Body));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status, Status::SUCCESS);
    EXPECT_EQ(answer->Secret.size(), 32u);
    EXPECT_EQ(m_accounts->GuestSecretCount(), 1u);
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /plfe/guesttoken -> 200"});
    EXPECT_TRUE(m_web->TakeRequestLines().empty()) << "taken lines are gone";
    EXPECT_EQ(m_web->RequestsInFlight(), 0u);
}

TEST_F(FakeWebServerTest, EachSuccessIssuesADifferentSecret)
{
    const auto first = CreateGuestLoginSecretTokenResponseProto::ParseFrom(
        std::string_view(Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest()).Body));
    const auto second = CreateGuestLoginSecretTokenResponseProto::ParseFrom(
        std::string_view(Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest()).Body));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->Secret, second->Secret);
    EXPECT_EQ(m_accounts->GuestSecretCount(), 2u);
}

struct ScriptCase
{
    const char* Name;
    FakeWebAnswer Answer;
    long HttpStatus;
    std::optional<Status> AnswerStatus; // none: the body does not parse (or is not read)
    bool SecretIssued;
};

class FakeWebServerScript : public FakeWebServerTest, public testing::WithParamInterface<ScriptCase>
{
};

TEST_P(FakeWebServerScript, AnswersTheScriptedOutcomeOnce)
{
    const auto& row = GetParam();
    m_web->Script(FakeWebServer::kGuestTokenPath, {row.Answer});
    const auto response = Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest());
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    if (row.HttpStatus == 200)
    {
        const auto answer = CreateGuestLoginSecretTokenResponseProto::ParseFrom(std::string_view(response.Body));
        ASSERT_EQ(answer.HasValue(), row.AnswerStatus.has_value());
        if (answer)
        {
            EXPECT_EQ(answer->Status, *row.AnswerStatus);
            EXPECT_EQ(answer->Secret.empty(), !row.SecretIssued);
        }
    }
    EXPECT_EQ(m_accounts->GuestSecretCount(), row.SecretIssued ? 1u : 0u);
    EXPECT_EQ(m_web->TakeRequestLines(),
              std::vector<std::string>{"fake web: POST /plfe/guesttoken -> " + std::to_string(row.HttpStatus)});

    // The script is used up: the next request is answered normally.
    const auto next = CreateGuestLoginSecretTokenResponseProto::ParseFrom(
        std::string_view(Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest()).Body));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Status, Status::SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeWebServerScript,
    testing::Values(
        ScriptCase{"Success", FakeWebAnswer::WithStatus(1), 200, Status::SUCCESS, true},
        ScriptCase{"Disabled", FakeWebAnswer::WithStatus(4), 200, Status::DISABLED, false},
        ScriptCase{"ExceededRateLimit", FakeWebAnswer::WithStatus(5), 200, Status::EXCEEDED_RATE_LIMIT, false},
        ScriptCase{"SuccessWithAnEmptySecret", FakeWebAnswer::WithStatus(1, true), 200, Status::SUCCESS, false},
        ScriptCase{"UnnamedStatus", FakeWebAnswer::WithStatus(9), 200, static_cast<Status>(9), false},
        ScriptCase{"HttpError", FakeWebAnswer::WithFault(Fault::HttpError), 500, std::nullopt, false},
        ScriptCase{"BodyThatDoesNotParse", FakeWebAnswer::WithFault(Fault::Unparsable), 200, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct RefusalCase
{
    const char* Name;
    const char* Method;
    const char* Path;
    const char* ContentType;
    bool OtherApiKey;
    bool BadBody;
    long HttpStatus;
};

class FakeWebServerRefusal : public FakeWebServerTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FakeWebServerRefusal, IssuesNoSecret)
{
    const auto& row = GetParam();
    const std::string body =
        row.BadBody ? std::string("\x0a\x09short", 7) : CreateRequest(row.OtherApiKey ? "other" : kApiKey);
    const auto response = Send(row.Method, row.Path, body, row.ContentType);
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    if (row.OtherApiKey)
    {
        const auto answer = CreateGuestLoginSecretTokenResponseProto::ParseFrom(std::string_view(response.Body));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Status, Status::UNAUTHORIZED);
        EXPECT_TRUE(answer->Secret.empty());
    }
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: " + std::string(row.Method) + " " +
                                                                  row.Path + " -> " + std::to_string(row.HttpStatus)});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeWebServerRefusal,
    testing::Values(RefusalCase{"WrongMethod", "PUT", "/plfe/guesttoken", "application/protobuf", false, false, 405},
                    RefusalCase{"WrongContentType", "POST", "/plfe/guesttoken", "application/json", false, false, 415},
                    RefusalCase{"NoContentType", "POST", "/plfe/guesttoken", "", false, false, 415},
                    RefusalCase{"WrongApiKey", "POST", "/plfe/guesttoken", "application/protobuf", true, false, 200},
                    RefusalCase{"BodyThatDoesNotParse", "POST", "/plfe/guesttoken", "application/protobuf", false, true,
                                400},
                    RefusalCase{"UnknownPath", "POST", "/plfe/nothing", "application/protobuf", false, false, 404},
                    RefusalCase{"Options", "OPTIONS", "/plfe/guesttoken", "application/protobuf", false, false, 405},
                    RefusalCase{"Trace", "TRACE", "/plfe/guesttoken", "application/protobuf", false, false, 405},
                    RefusalCase{"OptionsOfAnUnknownPath", "OPTIONS", "/plfe/nothing", "", false, false, 404}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeWebServerTest, AcceptsAContentTypeWithParameters)
{
    const auto response =
        Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest(), "application/protobuf; charset=binary");
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(m_accounts->GuestSecretCount(), 1u);
}

TEST_F(FakeWebServerTest, AClientThatDoesNotTrustTheCertificateSendsNothing)
{
    Engine::Loopback::LoopbackCertificate other("fake_web_other");
    const auto response =
        Send("POST", FakeWebServer::kGuestTokenPath, CreateRequest(), "application/protobuf", other.CertFile());
    EXPECT_FALSE(response.Succeeded);
    EXPECT_EQ(response.StatusCode, 0);
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
}

TEST_F(FakeWebServerTest, AStallHoldsTheAnswerAndDoesNotHoldUpTheShutdown)
{
    m_web->Script(FakeWebServer::kGuestTokenPath, {FakeWebAnswer::WithFault(Fault::Stall)});
    auto request = Engine::WebRequest::Create("POST", "https://" + m_web->Host() + FakeWebServer::kGuestTokenPath);
    request->SetRequestHeader("Content-Type", "application/protobuf");
    request->SetUploadBody(CreateRequest());
    request->SetCaCertificateFile(m_web->CaFile());
    bool completed = false;
    request->Send(m_runtime, [&](const Engine::WebResponse&) { completed = true; });
    // Bounded: the request reaches the server within moments; a broken server fails here rather than hanging.
    for (int spin = 0; spin < 50'000'000 && m_web->StalledRequests() == 0; ++spin)
        std::this_thread::yield();
    ASSERT_EQ(m_web->StalledRequests(), 1u);
    EXPECT_EQ(m_web->RequestsInFlight(), 0u) << "a stalled request is not waited for";
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /plfe/guesttoken -> stalled"});
    m_runtime.Tick();
    EXPECT_FALSE(completed);
    request->Abort(); // as the client does past its limit; the server still holds the stalled answer
    m_web.reset();    // returns although the answer was still held
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
}

TEST(FakeWebServerStart, FailsWithoutAnAccountStore)
{
    const auto started = FakeWebServer::Start(std::filesystem::temp_directory_path().string(), nullptr);
    EXPECT_FALSE(started);
}

TEST(FakeWebServerStart, FailsWhenTheCertificateCannotBeWritten)
{
    Engine::ManualClock clock;
    const auto started = FakeWebServer::Start("/proc/ruvadi-no-such-folder", FakeAccountStore::Open({}, clock));
    ASSERT_FALSE(started);
    EXPECT_NE(started.Error().Message.find("certificate"), std::string::npos);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

const std::string kRefreshForm = Engine::WebRequest::EncodeFields({{"grant_type", "refresh_token"},
                                                                   {"client_id", "desk.apps"},
                                                                   {"client_secret", "s3cr3t value"},
                                                                   {"refresh_token", "1//refresh&token=x"}});

struct GoogleTokenCase
{
    const char* Name;
    std::optional<FakeWebAnswer> Script;
    std::string Body;
    long HttpStatus;
    bool IdToken;
};

class FakeWebServerGoogleToken : public FakeWebServerTest, public testing::WithParamInterface<GoogleTokenCase>
{
};

TEST_P(FakeWebServerGoogleToken, AnswersTheRefreshGrant)
{
    const auto& row = GetParam();
    if (row.Script)
        m_web->Script(FakeWebServer::kGoogleTokenPath, {*row.Script});
    const auto response = Send("POST", FakeWebServer::kGoogleTokenPath, row.Body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    const auto answer = nlohmann::json::parse(response.Body, nullptr, false);
    const bool hasIdToken = answer.is_object() && answer.contains("id_token");
    EXPECT_EQ(hasIdToken, row.IdToken) << response.Body;
    if (hasIdToken)
    {
        const auto payload = Engine::FixtureTokens::JwtPayload(answer["id_token"].get<std::string>());
        ASSERT_TRUE(payload);
        const auto claims = nlohmann::json::parse(*payload);
        EXPECT_EQ(claims["email"], std::string(Engine::FixtureTokens::kGoogleFixtureEmail));
        EXPECT_EQ(claims["exp"].get<std::int64_t>(),
                  m_clock->UnixMillis() / 1000 + FakeWebServer::kGoogleIdTokenLifetimeSeconds);
    }
    EXPECT_EQ(m_web->TakeRequestLines(),
              std::vector<std::string>{"fake web: POST /oauth2/v4/token -> " + std::to_string(row.HttpStatus)});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FakeWebServerGoogleToken,
    testing::Values(
        GoogleTokenCase{"IdToken", std::nullopt, kRefreshForm, 200, true},
        GoogleTokenCase{"WithoutIdToken", FakeWebAnswer::WithStatus(1, true), kRefreshForm, 200, false},
        GoogleTokenCase{"Status400", FakeWebAnswer::WithHttpStatus(400), kRefreshForm, 400, false},
        GoogleTokenCase{"Status401", FakeWebAnswer::WithHttpStatus(401), kRefreshForm, 401, false},
        GoogleTokenCase{"ServerError", FakeWebAnswer::WithFault(Fault::HttpError), kRefreshForm, 500, false},
        GoogleTokenCase{"Unparsable", FakeWebAnswer::WithFault(Fault::Unparsable), kRefreshForm, 200, false},
        GoogleTokenCase{"OtherGrant", std::nullopt, "grant_type=password&client_id=a&refresh_token=b", 400, false},
        GoogleTokenCase{"NoRefreshToken", std::nullopt, "grant_type=refresh_token&client_id=a", 400, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeWebServerTest, TheGoogleTokenEndpointTakesOnlyAForm)
{
    EXPECT_EQ(Send("POST", FakeWebServer::kGoogleTokenPath, "{}", "application/json").StatusCode, 415);
    EXPECT_EQ(Send("GET", FakeWebServer::kGoogleTokenPath, "", "").StatusCode, 405);
}

nlohmann::ordered_json Ticket(bool isDevAccount)
{
    return {{"email", "ada@example.com"},   {"username", "Ada"},
            {"productName", "Ruvadi"},      {"languageShortCode", "en"},
            {"isDevAccount", isDevAccount}, {"authToken", "AppToken000000000001"}};
}

TEST_F(FakeWebServerTest, CreatesATicketOnTheEndpointOfItsAccountKind)
{
    const auto release = PutTicket(FakeWebServer::kDeleteTicketPath, Ticket(false).dump());
    const auto development = PutTicket(FakeWebServer::kDeleteTicketDevPath, Ticket(true).dump());
    EXPECT_EQ(release.StatusCode, 201);
    EXPECT_EQ(development.StatusCode, 201);
    EXPECT_EQ(nlohmann::json::parse(release.Body)["ticketId"], "fake-ticket-1");
    EXPECT_EQ(nlohmann::json::parse(development.Body)["ticketId"], "fake-ticket-2");
    EXPECT_EQ(m_web->TakeRequestLines(),
              (std::vector<std::string>{"fake web: PUT /crm/delete-account-ticket -> 201",
                                        "fake web: PUT /crm/dev/delete-account-ticket -> 201"}));
}

struct TicketRefusalCase
{
    const char* Name;
    std::function<std::string()> Body;
    const char* Path;
    const char* Accept;
    const char* Method;
    long Status;
};

class FakeWebTicketRefusal : public FakeWebServerTest, public testing::WithParamInterface<TicketRefusalCase>
{
};

TEST_P(FakeWebTicketRefusal, RefusesWhatIsNotAnAppsTicket)
{
    const auto& row = GetParam();
    EXPECT_EQ(PutTicket(row.Path, row.Body(), row.Accept, row.Method).StatusCode, row.Status);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FakeWebTicketRefusal,
    testing::Values(TicketRefusalCase{"NoAccept", [] { return Ticket(false).dump(); }, FakeWebServer::kDeleteTicketPath,
                                      "", "PUT", 406},
                    TicketRefusalCase{"AcceptsText", [] { return Ticket(false).dump(); },
                                      FakeWebServer::kDeleteTicketPath, "text/plain", "PUT", 406},
                    TicketRefusalCase{"Post", [] { return Ticket(false).dump(); }, FakeWebServer::kDeleteTicketPath,
                                      "application/json", "POST", 405},
                    TicketRefusalCase{"NotJson", [] { return std::string("{\"email\": "); },
                                      FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                    TicketRefusalCase{"MissingMember",
                                      []
                                      {
                                          auto ticket = Ticket(false);
                                          ticket.erase("username");
                                          return ticket.dump();
                                      },
                                      FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                    TicketRefusalCase{"FlagAsText",
                                      []
                                      {
                                          auto ticket = Ticket(false);
                                          ticket["isDevAccount"] = "false";
                                          return ticket.dump();
                                      },
                                      FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400},
                    TicketRefusalCase{"OtherToken",
                                      []
                                      {
                                          auto ticket = Ticket(false);
                                          ticket["authToken"] = "short";
                                          return ticket.dump();
                                      },
                                      FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 401},
                    TicketRefusalCase{"DevelopmentTicketOnTheReleaseEndpoint", [] { return Ticket(true).dump(); },
                                      FakeWebServer::kDeleteTicketPath, "application/json", "PUT", 400}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TicketScriptCase
{
    const char* Name;
    FakeWebAnswer Answer;
    long Status;
};

class FakeWebTicketScript : public FakeWebServerTest, public testing::WithParamInterface<TicketScriptCase>
{
};

TEST_P(FakeWebTicketScript, AnswersTheScriptOnceThenCreatesAgain)
{
    m_web->Script(FakeWebServer::kDeleteTicketPath, {GetParam().Answer});
    EXPECT_EQ(PutTicket(FakeWebServer::kDeleteTicketPath, Ticket(false).dump()).StatusCode, GetParam().Status);
    EXPECT_EQ(PutTicket(FakeWebServer::kDeleteTicketPath, Ticket(false).dump()).StatusCode, 201);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FakeWebTicketScript,
                         testing::Values(TicketScriptCase{"Ok", FakeWebAnswer::WithHttpStatus(200), 200},
                                         TicketScriptCase{"ServerError", FakeWebAnswer::WithFault(Fault::HttpError),
                                                          500}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
