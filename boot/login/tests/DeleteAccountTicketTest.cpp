// Delete-account tickets over HTTPS to loopback servers: the body, the endpoints, the answers, and the routine host
// that carries the PUT across frames and scene loads.

#include "boot/login/DeleteAccountTicketService.h"
#include "boot/login/HelpshiftService.h"
#include "boot/login/RoutineUtil.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "engine/loopback/RequestCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Crm::Helpshift
{
namespace
{
using Ruvadi::Engine::Loopback::LoopbackCertificate;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Ruvadi::Engine::Loopback::RequestCapture;

// What a ticket handler was told. Tests hold it in an optional, so that no answer yet can be told
// from a failure with empty text.
struct Answer
{
    bool Success = false;
    std::string Text;
};

// Gives each test its own runtime on a manual clock, an active scene and a certificate for its
// loopback servers. Frames run only when a test ticks the runtime, so a test files a ticket and
// then drives it to its answer.
class DeleteAccountTicketTest : public testing::Test
{
protected:
    void SetUp() override { m_runtime.SetActiveScene(m_runtime.LoadScene("Login")); }

    // Both endpoints are on the same server and differ only in path, so the path of a received
    // request tells which one was chosen. CaFile names the server's own certificate, which the
    // client needs to verify it.
    [[nodiscard]] DeleteAccountTicketSettings Settings(const LoopbackServer& server) const
    {
        DeleteAccountTicketSettings settings;
        settings.ReleaseUri = "https://" + server.HostAndPort() + "/tickets";
        settings.DevelopmentUri = "https://" + server.HostAndPort() + "/dev/tickets";
        settings.AuthToken = "AppToken000000000001";
        settings.CaFile = Certificate.CertFile();
        return settings;
    }

    [[nodiscard]] static DeleteAccountRequest Request(bool isDevAccount = false)
    {
        DeleteAccountRequest request;
        request.email = "ada@example.com";
        request.username = "Ada";
        request.productName = "Ruvadi";
        request.languageShortCode = "en";
        request.isDevAccount = isDevAccount;
        return request;
    }

    // Files the ticket and runs frames until its handler has been told (bounded).
    std::optional<Answer> File(const DeleteAccountTicketService& tickets, DeleteAccountRequest request)
    {
        auto answer = Start(tickets, std::move(request));
        // If the frame limit is reached first, the optional comes back empty, which is why callers
        // assert on it before reading.
        RunUntil([&] { return answer->has_value(); });
        return *answer;
    }

    // Returns without running a frame. The handler holds its own share of the slot, so an answer
    // that comes after the caller has dropped the pointer still writes to live memory.
    std::shared_ptr<std::optional<Answer>> Start(const DeleteAccountTicketService& tickets,
                                                 DeleteAccountRequest request)
    {
        auto answer = std::make_shared<std::optional<Answer>>();
        tickets.CreateTicket(std::move(request),
                             [answer](bool success, const std::string& text) {
                                 *answer = Answer{success, text};
                             });
        return answer;
    }

    void RunUntil(const std::function<bool()>& done)
    {
        // The limit turns a missing answer into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 200 && !done(); ++frame)
        {
            (void)m_runtime.WaitForWebRequests(std::chrono::seconds(10));
            // Game time moves by hand: 200 frames of 1/30 second come to about 6.7 seconds,
            // however long the requests really take.
            m_clock->Advance(1.0 / 30);
            m_runtime.Tick();
        }
    }

    LoopbackCertificate Certificate{"delete_ticket"};
    // Declared before m_runtime, whose initializer reads it.
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Declared after m_runtime and so destroyed before it, which ends the swap while the runtime
    // still exists.
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap =
        Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(m_runtime);
};

TEST_F(DeleteAccountTicketTest, TheBodyHasItsMembersInOrder)
{
    auto request = Request(true);
    request.username = "Ada \"the\" Countess\n";
    request.authToken = "AppToken000000000001";
    // Compared as text because parsing would lose the member order. In the raw string the quotes
    // and the newline of the name stand as two-character escapes, just as they must appear in the
    // body.
    EXPECT_EQ(request.ToJson(), R"({"email":"ada@example.com","username":"Ada \"the\" Countess\n",)"
                                R"("productName":"Ruvadi","languageShortCode":"en","isDevAccount":true,)"
                                R"("authToken":"AppToken000000000001"})");
}

TEST_F(DeleteAccountTicketTest, TextThatIsNotUtf8GoesOutReplacedInsteadOfFailing)
{
    auto request = Request();
    // The byte 0xFF never occurs in UTF-8. One bad byte becomes the three bytes EF BF BD, the
    // replacement character U+FFFD, so the two-byte name comes back as four bytes.
    request.username = "A\xff";
    const auto body = nlohmann::json::parse(request.ToJson());
    EXPECT_EQ(body["username"], "A\xEF\xBF\xBD");
}

// One kind of account and the path its ticket must arrive on.
struct EndpointCase
{
    const char* Name;
    bool IsDevAccount;
    const char* Path;
};

class DeleteAccountTicketEndpoint : public DeleteAccountTicketTest, public testing::WithParamInterface<EndpointCase>
{
};

TEST_P(DeleteAccountTicketEndpoint, PutsTheJsonBodyToTheEndpointOfTheAccountKind)
{
    // Declared before the server, whose handler is built from it, so the server is destroyed
    // first.
    RequestCapture capture;
    LoopbackServer server(Certificate.CertFile(), Certificate.KeyFile(),
                          capture.Around(
                              [](const httplib::Request&, httplib::Response& response)
                              {
                                  response.status = 201;
                                  response.set_content(R"({"ticket":"T-1"})", "application/json");
                              }));
    auto request = Request(GetParam().IsDevAccount);
    // This value must not reach the server: the service puts the token of its settings in its
    // place.
    request.authToken = "caller's own token";
    const auto answer = File(DeleteAccountTicketService(Settings(server)), request);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Success);
    ASSERT_EQ(capture.Requests().size(), 1U);
    const auto sent = capture.Requests()[0];
    EXPECT_EQ(sent.Method, "PUT");
    EXPECT_EQ(sent.Path, GetParam().Path);
    EXPECT_EQ(sent.Header("Accept"), "application/json");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    // The expected body is built with the settings' token, so the comparison covers the
    // replacement as well as the other members.
    request.authToken = "AppToken000000000001";
    EXPECT_EQ(sent.Body, request.ToJson());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeleteAccountTicketEndpoint,
                         testing::Values(EndpointCase{"Release", false, "/tickets"},
                                         EndpointCase{"Development", true, "/dev/tickets"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An HTTP status of the server and whether the handler must be told success for it.
struct StatusCase
{
    const char* Name;
    int Status;
    bool Success;
};

class DeleteAccountTicketStatus : public DeleteAccountTicketTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(DeleteAccountTicketStatus, OnlyACreatedTicketSucceedsAndTheBodyComesBackEitherWay)
{
    const int status = GetParam().Status;
    LoopbackServer server(Certificate.CertFile(), Certificate.KeyFile(),
                          [status](const httplib::Request&, httplib::Response& response)
                          {
                              response.status = status;
                              response.set_content("answer " + std::to_string(status), "application/json");
                          });
    const auto answer = File(DeleteAccountTicketService(Settings(server)), Request());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Success, GetParam().Success);
    EXPECT_EQ(answer->Text, "answer " + std::to_string(status));
}

// 200 and 202 are here beside 500 to show that the check is for exactly 201 and not for the whole
// 2xx range.
INSTANTIATE_TEST_SUITE_P(Statuses, DeleteAccountTicketStatus,
                         testing::Values(StatusCase{"Created", 201, true}, StatusCase{"Ok", 200, false},
                                         StatusCase{"Accepted", 202, false}, StatusCase{"ServerError", 500, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeleteAccountTicketTest, NoAnswerFailsWithTheEmptyText)
{
    std::string closedHost;
    {
        // The server lives only for this block. Its address was a real one, and nothing listens
        // there once the block ends.
        LoopbackServer gone(Certificate.CertFile(), Certificate.KeyFile());
        closedHost = gone.HostAndPort();
    }
    DeleteAccountTicketSettings settings;
    settings.ReleaseUri = "https://" + closedHost + "/tickets";
    settings.CaFile = Certificate.CertFile();
    const auto answer = File(DeleteAccountTicketService(settings), Request());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Success);
    EXPECT_EQ(answer->Text, "");
}

TEST_F(DeleteAccountTicketTest, AnEndpointThatIsNotHttpsIsRefusedAndNothingIsSent)
{
    // Created without a certificate, so a request sent despite the scheme could arrive and be
    // recorded. The empty list at the end therefore shows that none was sent, which the failed
    // answer alone would not.
    LoopbackServer plain({}, {.RecordedRequests = 4});
    DeleteAccountTicketSettings settings;
    settings.ReleaseUri = "http://" + plain.HostAndPort() + "/tickets";
    const auto answer = File(DeleteAccountTicketService(settings), Request());
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Success);
    EXPECT_EQ(answer->Text, "");
    EXPECT_TRUE(plain.Requests().empty());
}

// A server that holds each request until the test lets it go, then answers 201.
class HeldServer
{
public:
    // The handler signals the arrival and then blocks its server thread on the shared future. It
    // serves one request per object, since setting m_arrived a second time would throw.
    explicit HeldServer(const LoopbackCertificate& certificate)
        : m_server(certificate.CertFile(), certificate.KeyFile(),
                   [released = m_released, &arrived = m_arrived](const httplib::Request&, httplib::Response& response)
                   {
                       arrived.set_value();
                       released.wait();
                       response.status = 201;
                       response.set_content("created", "application/json");
                   })
    {
    }
    // Lets a waiting handler finish before the server is stopped, even when a failed assertion
    // left the test before its own Release.
    ~HeldServer() { Release(); }
    // Can be called once per object, because a promise gives out its future only once.
    void WaitForRequest() { m_arrived.get_future().wait(); }
    void Release()
    {
        // A test's Release is followed by the destructor's. A promise takes only one value, so the
        // flag makes the second call do nothing.
        if (!m_releasedOnce)
            m_release.set_value();
        m_releasedOnce = true;
    }
    [[nodiscard]] const LoopbackServer& Server() const { return m_server; }

private:
    std::promise<void> m_release;
    // Initialized from m_release, so it has to stay declared below it.
    std::shared_future<void> m_released = m_release.get_future().share();
    std::promise<void> m_arrived;
    bool m_releasedOnce = false;
    LoopbackServer m_server; // last: stopped first, after the held request was let go
};

TEST_F(DeleteAccountTicketTest, ASceneChangeDuringThePutKeepsTheTicketAndItsAnswer)
{
    HeldServer held(Certificate);
    // The service is a temporary that is gone after this statement, so the pending PUT must not
    // depend on it.
    auto answer = Start(DeleteAccountTicketService(Settings(held.Server())), Request());
    // Makes sure the PUT has reached the server before the scene changes; otherwise the change
    // might come before the request.
    held.WaitForRequest();
    m_runtime.SetActiveScene(m_runtime.LoadScene("Map", Ruvadi::Engine::LoadSceneMode::Single));
    m_clock->Advance(1.0 / 30);
    m_runtime.Tick();
    // The server still holds the request, so an answer at this point could only be a failure
    // caused by the scene change.
    EXPECT_FALSE(answer->has_value());
    held.Release();
    RunUntil([&] { return answer->has_value(); });
    ASSERT_TRUE(answer->has_value());
    EXPECT_TRUE((*answer)->Success);
    EXPECT_EQ((*answer)->Text, "created");
}

TEST_F(DeleteAccountTicketTest, AHostThatGoesAwayDuringThePutAnswersFailureOnce)
{
    HeldServer held(Certificate);
    // Counted separately, because the optional would simply be overwritten by a second call and
    // hide it.
    int answers = 0;
    std::optional<Answer> answer;
    DeleteAccountTicketService(Settings(held.Server()))
        .CreateTicket(Request(),
                      [&](bool success, const std::string& text)
                      {
                          ++answers;
                          answer = Answer{success, text};
                      });
    held.WaitForRequest();
    // The object that carries the routine, found by its name. Destroying it cuts the PUT off on
    // the client side while the server still holds it.
    auto* host = m_runtime.Find(RoutineUtil::ObjectName);
    ASSERT_NE(host, nullptr);
    m_runtime.Destroy(*host);
    m_runtime.Tick();
    // The failure is due after a single tick, without waiting for the server.
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->Success);
    EXPECT_EQ(answer->Text, "");
    // Now the server's 201 can come in. The wait and the two ticks give it the chance to reach the
    // handler, and the count must still be 1.
    held.Release();
    (void)m_runtime.WaitForWebRequests(std::chrono::seconds(10));
    m_runtime.Tick();
    m_runtime.Tick();
    EXPECT_EQ(answers, 1);
}

TEST_F(DeleteAccountTicketTest, TheDeskClientFilesTheTicketFromItsArguments)
{
    RequestCapture capture;
    LoopbackServer server(
        Certificate.CertFile(), Certificate.KeyFile(),
        capture.Around([](const httplib::Request&, httplib::Response& response) { response.status = 201; }));
    HelpshiftService desk(Settings(server));
    std::optional<Answer> answer;
    // The final true marks a developer account, so the ticket is expected on the development path.
    desk.CreateDeleteAccountTicket(
        "ada@example.com", "Ada", "en", "Ruvadi",
        [&](bool success, const std::string& text) {
            answer = Answer{success, text};
        },
        true);
    RunUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->Success);
    ASSERT_EQ(capture.Requests().size(), 1U);
    EXPECT_EQ(capture.Requests()[0].Path, "/dev/tickets");
    const auto body = nlohmann::json::parse(capture.Requests()[0].Body);
    EXPECT_EQ(body["username"], "Ada");
    EXPECT_EQ(body["languageShortCode"], "en");
    EXPECT_EQ(body["productName"], "Ruvadi");
    // The token is not among the arguments above, so finding it in the body shows that it came
    // from the settings.
    EXPECT_EQ(body["authToken"], "AppToken000000000001");
}

} // namespace
} // namespace Corvane::Crm::Helpshift
