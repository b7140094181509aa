/*
 * Runs the real token creator against web servers in this process. A test starts a loopback
 * server, calls CreateToken and ticks the runtime until the outcome is in. The trusted certificate
 * comes from the login web settings in the service locator, which the fixture fills and single
 * tests swap out. The clock stands still unless a test moves it, so the time limit is reached only
 * on purpose.
 */
#include "login/providers/GuestTokenCreatorServer.h"

#include "core/Singleton.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "engine/loopback/RequestCapture.h"
#include "login/auth/LoginWebSettings.h"
#include "login/tests/GuestLoginFakes.h"
#include "login/tests/StallingResponder.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::CreateGuestLoginSecretTokenRequestProto;
using Internal::Protos::CreateGuestLoginSecretTokenResponseProto;
using Ruvadi::Engine::Loopback::LoopbackCertificate;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Ruvadi::Engine::Loopback::RequestCapture;
using Testing::GuestLoginFixture;
using Testing::Outcome;
using Testing::Watch;
using Status = CreateGuestLoginSecretTokenResponseProto::Types::Status;

constexpr const char* kApiKey = "2f1c5a8e-6b1d-4f5e-9a3c-0d7e8b6a1c22";
constexpr const char* kDeviceId = "device-7";

std::string Answer(Status status, std::string secret)
{
    CreateGuestLoginSecretTokenResponseProto response;
    response.Status = status;
    response.Secret = std::move(secret);
    return response.ToByteArray();
}

class GuestTokenCreatorServerTest : public GuestLoginFixture
{
protected:
    // Runs frames without moving the clock until the transfer has ended and its completion has run (bounded).
    void RunUntilDone(const std::shared_ptr<Outcome<std::vector<std::uint8_t>>>& outcome)
    {
        // Real time passes while the clock does not, so a slow machine cannot run into the
        // creator's 90-second limit. If two million frames are not enough, the method returns with
        // the outcome still open and the caller's assertion fails.
        for (int frame = 0; frame < 2'000'000 && !outcome->Completed; ++frame)
        {
            Frame(0);
            std::this_thread::yield();
        }
    }

    std::shared_ptr<Outcome<std::vector<std::uint8_t>>> Create(GuestTokenCreatorServer& creator)
    {
        auto outcome = Watch(creator.CreateToken());
        RunUntilDone(outcome);
        return outcome;
    }

    [[nodiscard]] std::string Url(const LoopbackServer& server) const
    {
        // The creator appends its own path: a base ending in /plfe arrives as /plfe/guesttoken.
        return "https://" + server.HostAndPort() + "/plfe";
    }

    LoopbackCertificate m_certificate{"guest_creator"};
    // Every login web call trusts the test front end's certificate, as the app's run trusts the fake one's.
    Ruvadi::Core::Singleton<ILoginWebSettings>::Restore m_trust =
        Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(std::make_shared<LoginWebSettings>(m_certificate.CertFile()));
};

TEST_F(GuestTokenCreatorServerTest, PostsTheRequestAndAnswersTheIssuedSecret)
{
    // Declared before the server, whose handler records into it, so it is still alive when the
    // server is destroyed.
    RequestCapture capture;
    // The length 3 is given because the secret begins with a zero byte; read as a C string it
    // would be empty.
    LoopbackServer server(
        m_certificate.CertFile(), m_certificate.KeyFile(),
        capture.Around(
            [](const httplib::Request&, httplib::Response& response)
            { response.set_content(Answer(Status::SUCCESS, std::string("\x00\x01s", 3)), "application/protobuf"); }));
    GuestTokenCreatorServer creator(Url(server), kApiKey, kDeviceId);
    const auto outcome = Create(creator);
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, (std::vector<std::uint8_t>{0x00, 0x01, 's'}));

    const auto requests = capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/plfe/guesttoken");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/protobuf");
    const auto body = CreateGuestLoginSecretTokenRequestProto::ParseFrom(std::string_view(requests[0].Body));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->ApiKey, kApiKey);
    EXPECT_EQ(body->DeviceId, kDeviceId);
}

struct FailureCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    int HttpStatus;
    std::string Body;
    const char* Text; // the failure begins with it
};

class GuestTokenCreatorFailures : public GuestTokenCreatorServerTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(GuestTokenCreatorFailures, FailWithAClearError)
{
    const FailureCase& failure = GetParam();
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(),
                          [&failure](const httplib::Request&, httplib::Response& response)
                          {
                              response.status = failure.HttpStatus;
                              response.set_content(failure.Body, "application/protobuf");
                          });
    GuestTokenCreatorServer creator(Url(server), kApiKey, kDeviceId);
    const auto outcome = Create(creator);
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure.rfind(failure.Text, 0), 0u) << outcome->Failure;
}

// UnnamedStatus is protobuf written by hand: 0x08 opens field 1 as a varint and 0x09 is its value,
// so a status without a name is reported as its number, 9. BodyDoesNotParse opens field 2 with
// 0x12 and announces 0x7f, or 127, bytes with none following, so the parser runs out of input.
// SuccessWithoutSecret parses and reports success but must still fail, since there is nothing to
// log in with.
INSTANTIATE_TEST_SUITE_P(
    Answers, GuestTokenCreatorFailures,
    testing::Values(
        FailureCase{"Disabled", 200, Answer(Status::DISABLED, ""),
                    "Server returned error status during request to create new guest token:  DISABLED"},
        FailureCase{"RateLimited", 200, Answer(Status::EXCEEDED_RATE_LIMIT, ""),
                    "Server returned error status during request to create new guest token:  EXCEEDED_RATE_LIMIT"},
        FailureCase{"UnnamedStatus", 200, std::string("\x08\x09", 2),
                    "Server returned error status during request to create new guest token:  9"},
        FailureCase{"SuccessWithoutSecret", 200, Answer(Status::SUCCESS, ""),
                    "Server returned SUCCESS without a secret"},
        FailureCase{"ServerError", 500, "",
                    "Server returned error code '500' during request to create new guest token"},
        FailureCase{"BodyDoesNotParse", 200, std::string("\x12\x7f", 2),
                    "The answer to the request to create new guest token does not parse: invalid protocol"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestTokenCreatorServerTest, AStalledFrontEndFailsAtTheLimit)
{
    // The server needs the responder's handler, yet must outlive the responder. Locals are
    // destroyed in reverse order, so the empty pointer is declared first and filled later.
    std::unique_ptr<LoopbackServer> server;
    const Testing::StallingResponder stall(Answer(Status::SUCCESS, "late"), "application/protobuf");
    server = std::make_unique<LoopbackServer>(m_certificate.CertFile(), m_certificate.KeyFile(), stall.Handler(),
                                              LoopbackServer::Options{.RecordedRequests = 4});
    GuestTokenCreatorServer creator(Url(*server), kApiKey, kDeviceId);
    auto outcome = Watch(creator.CreateToken());
    // Waits until the server has the request while the clock stands still, so the steps below time
    // a transfer that is already under way.
    for (int frame = 0; frame < 2'000'000 && server->Requests().empty(); ++frame)
    {
        Frame(0);
        std::this_thread::yield();
    }
    ASSERT_EQ(server->Requests().size(), 1u);
    // The limit is 90000 ms: at 89 s the call is still open, and 89 + 2 = 91 s is past it. The
    // extra frame without time gives the failure a further tick to arrive.
    Frame(89.0);
    EXPECT_FALSE(outcome->Completed);
    Frame(2.0);
    Frame(0);
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure, "Request to create new guest token got no answer within 90000 ms");
}

TEST_F(GuestTokenCreatorServerTest, AnUntrustedCertificateIsRefusedAndNothingIsSent)
{
    LoopbackCertificate other("guest_creator_other");
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(), {}, {.RecordedRequests = 4});
    // The returned object must stay alive for the whole test, because its destruction puts the
    // fixture's settings back. The server still presents m_certificate, which the client no longer
    // trusts.
    const auto trustOther =
        Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(std::make_shared<LoginWebSettings>(other.CertFile()));
    GuestTokenCreatorServer creator(Url(server), kApiKey, kDeviceId);
    const auto outcome = Create(creator);
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    // Code 0 means that no HTTP status arrived: the connection was refused before a request went
    // out.
    EXPECT_EQ(outcome->Failure.rfind("Server returned error code '0'", 0), 0u) << outcome->Failure;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GuestTokenCreatorServerTest, WithoutTrustedCertificatesTheSystemsRootsRefuseTheSelfSignedOne)
{
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(), {}, {.RecordedRequests = 4});
    // With no settings object the creator is left with the system's roots. The failure text is not
    // checked; what counts is that no request reached the server.
    const auto noSettings = Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(nullptr);
    GuestTokenCreatorServer creator(Url(server), kApiKey, kDeviceId);
    const auto outcome = Create(creator);
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GuestTokenCreatorServerTest, TheHostNameIsCheckedAgainstTheCertificate)
{
    // The certificate names 127.0.0.1 only: the same server reached as "localhost" is refused.
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(), {}, {.RecordedRequests = 4});
    const std::string port = server.HostAndPort().substr(server.HostAndPort().rfind(':'));
    GuestTokenCreatorServer creator("https://localhost" + port + "/plfe", kApiKey, kDeviceId);
    const auto outcome = Create(creator);
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GuestTokenCreatorServerTest, OnlyHttpsCarriesTheSecret)
{
    // Built without a certificate, so it speaks plain HTTP and would record the http: request if
    // one were sent.
    LoopbackServer server({}, {.RecordedRequests = 4});
    for (const std::string& url : {"http://" + server.HostAndPort() + "/plfe", server.HostAndPort() + "/plfe",
                                   std::string("ftp://127.0.0.1/plfe")})
    {
        GuestTokenCreatorServer creator(url, kApiKey, kDeviceId);
        auto outcome = Watch(creator.CreateToken());
        // One frame is enough, since the URL is refused without waiting for a transfer. That
        // covers the URL with no scheme as well as the two with a wrong one.
        Frame();
        ASSERT_TRUE(outcome->Completed) << url;
        EXPECT_FALSE(outcome->Value);
        EXPECT_TRUE(outcome->Failure.ends_with("only https: carries the guest secret")) << outcome->Failure;
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Count(kApiKey), 0);
}

} // namespace
} // namespace Corvane::Platform::Auth
