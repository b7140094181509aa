// What content fetches read of a web request: the retryable flag, redirects, the certificate handler, the bytes
// received and the answer given at once.
#include "engine/CertificateHandler.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// One response and whether it may be retried. Succeeded says that an answer arrived, whatever its
// status, so a 500 has it set while a connection error has it clear with status 0.
struct RetryCase
{
    const char* Name;
    bool Succeeded;
    long Status;
    bool Refused;
    bool Retryable;
};

// Refused is the one difference between the first two rows: both have no status, yet only the
// plain connection error is worth another try. Among answers that arrived, 500 and 503 are
// retryable while 403, 404 and 200 are not.
TEST(WebResponse, RetriesConnectionErrorsTimeOutsAndServerErrorsOnly)
{
    for (const auto& c :
         {RetryCase{"ConnectionError", false, 0, false, true}, RetryCase{"Refused", false, 0, true, false},
          RetryCase{"ServerError", true, 500, false, true}, RetryCase{"Unavailable", true, 503, false, true},
          RetryCase{"NotFound", true, 404, false, false}, RetryCase{"Forbidden", true, 403, false, false},
          RetryCase{"Success", true, 200, false, false}})
    {
        WebResponse response;
        response.Succeeded = c.Succeeded;
        response.StatusCode = c.Status;
        response.Refused = c.Refused;
        EXPECT_EQ(response.IsRetryable(), c.Retryable) << c.Name;
    }
}

class WebRequestContentTest : public testing::Test
{
protected:
    WebRequestContentTest()
        : m_server(m_certificate.CertFile(), m_certificate.KeyFile(),
                   [this](const httplib::Request& request, httplib::Response& response)
                   {
                       // /a redirects to /b on the same server, and any path other than /a answers
                       // "done". The handler reads m_server only when a request comes in, after
                       // the constructor has finished with it.
                       if (request.path == "/a")
                       {
                           response.status = 302;
                           response.set_header("Location", "https://" + m_server.HostAndPort() + "/b");
                           return;
                       }
                       response.set_content("done", "text/plain");
                   })
    {
    }

    // Sends, blocks until the transfer ends, then ticks once so the completion fills the answer.
    // The callback writes to a local by reference, so it must run before this returns; if it has
    // not, the caller gets a default response and its checks fail.
    WebResponse Fetch(WebRequest& request)
    {
        std::optional<WebResponse> answer;
        request.Send(m_runtime, [&](const WebResponse& response) { answer = response; });
        request.Wait();
        m_clock->Advance(0.1);
        m_runtime.Tick();
        return answer.value_or(WebResponse{});
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
    // Declared before the server, because members are built in this order and the server takes its
    // certificate and key paths from here. Destruction runs the other way, so the server goes
    // first.
    Loopback::LoopbackCertificate m_certificate{"web_request_content"};
    Loopback::LoopbackServer m_server;
};

TEST_F(WebRequestContentTest, FollowsRedirectsOnlyUpToTheLimit)
{
    const std::string url = "https://" + m_server.HostAndPort() + "/a";
    auto none = WebRequest::Create("GET", url);
    none->SetCaCertificateFile(m_certificate.CertFile());
    // Without a redirect limit set, the 302 itself is the answer and /b is not fetched.
    EXPECT_EQ(Fetch(*none).StatusCode, 302);

    auto followed = WebRequest::Create("GET", url);
    followed->SetCaCertificateFile(m_certificate.CertFile());
    // Getting from /a to /b takes one redirect, so a limit of 2 leaves one to spare.
    followed->SetRedirectLimit(2);
    const auto answer = Fetch(*followed);
    EXPECT_EQ(answer.StatusCode, 200);
    EXPECT_EQ(answer.Body, "done");
    // The length of "done".
    EXPECT_EQ(followed->BytesReceived(), 4u);
}

TEST_F(WebRequestContentTest, TheCertificateHandlerDecidesWhomToTrust)
{
    auto request = WebRequest::Create("GET", "https://" + m_server.HostAndPort() + "/b");
    request->SetCaCertificateFile("/nonexistent/ca.pem"); // the handler's trust replaces it
    // The request can succeed only through the handler, as the CA path set above names no usable
    // file.
    request->SetCertificateHandler(std::make_shared<CertificateHandler>(m_certificate.CertFile()));
    EXPECT_EQ(Fetch(*request).Body, "done");
}

TEST_F(WebRequestContentTest, AWaitingCallerGetsTheAnswerAtOnceAndThePostedCompletionDoesNotRun)
{
    auto request = WebRequest::Create("GET", "https://" + m_server.HostAndPort() + "/b");
    request->SetCaCertificateFile(m_certificate.CertFile());
    int completions = 0;
    request->Send(m_runtime, [&](const WebResponse&) { ++completions; });
    // Takes the answer without a tick, and gives up after ten seconds so that a stuck transfer
    // fails the test instead of hanging it.
    const auto answer = request->WaitForResponse(std::chrono::seconds(10));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Body, "done");
    ASSERT_NE(request->Response(), nullptr);
    // This tick would deliver a completion still in the queue. The count must stay 0, or a caller
    // that waited would handle the same answer twice.
    m_runtime.Tick();
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace Ruvadi::Engine
