#include "engine/WebRequest.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

class WebRequestTest : public testing::Test
{
protected:
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
};

TEST_F(WebRequestTest, PostsHeadersAndBodyAndCompletesOnTheMainThread)
{
    Loopback::LoopbackServer server(
        [](const httplib::Request&, httplib::Response& response)
        {
            response.status = 201;
            response.set_content("created", "text/plain");
        });
    auto request = WebRequest::Create("POST", "http://" + server.HostAndPort() + "/plfe/logging");
    request->SetRequestHeader("API-SIGNATURE", "abc=");
    request->SetUploadBody(std::string("line one\n\nline two \xC3\xA9"));
    std::optional<WebResponse> result;
    bool onMainThread = false;
    request->Send(m_runtime,
                  [&](const WebResponse& response)
                  {
                      result = response;
                      onMainThread = m_runtime.IsMainThread();
                  });
    request->Wait();
    EXPECT_FALSE(result) << "completions wait for the next frame";
    m_runtime.Tick();
    ASSERT_TRUE(result);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(result->Succeeded);
    EXPECT_EQ(result->StatusCode, 201);
    EXPECT_EQ(result->Body, "created");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/plfe/logging");
    EXPECT_EQ(requests[0].Header("API-SIGNATURE"), "abc=");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(requests[0].Body, "line one\n\nline two \xC3\xA9");
}

TEST_F(WebRequestTest, SpeaksHttpsToAPinnedCertificateOnly)
{
    Loopback::LoopbackCertificate certificate("web_request");
    Loopback::LoopbackServer server(certificate.CertFile(), certificate.KeyFile());
    ASSERT_TRUE(server.IsValid());
    const std::string url = "https://" + server.HostAndPort() + "/secure";

    auto pinned = WebRequest::Create("POST", url);
    pinned->SetCaCertificateFile(certificate.CertFile());
    pinned->SetUploadBody("x");
    std::optional<WebResponse> pinnedResult;
    pinned->Send(m_runtime, [&](const WebResponse& response) { pinnedResult = response; });
    pinned->Wait();

    auto untrusted = WebRequest::Create("POST", url);
    std::optional<WebResponse> untrustedResult;
    untrusted->Send(m_runtime, [&](const WebResponse& response) { untrustedResult = response; });
    untrusted->Wait();
    m_runtime.Tick();

    ASSERT_TRUE(pinnedResult && untrustedResult);
    EXPECT_TRUE(pinnedResult->Succeeded) << pinnedResult->Error;
    EXPECT_EQ(pinnedResult->StatusCode, 200);
    EXPECT_FALSE(untrustedResult->Succeeded) << "a self-signed certificate is not in the system's roots";
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebRequestTest, CompletesWithAnErrorWhenNothingAnswers)
{
    std::string unusedUrl;
    {
        Loopback::LoopbackServer closed;
        unusedUrl = "http://" + closed.HostAndPort() + "/";
    }
    auto request = WebRequest::Create("POST", unusedUrl);
    std::optional<WebResponse> result;
    request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
    request->Wait();
    m_runtime.Tick();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Succeeded);
    EXPECT_EQ(result->StatusCode, 0);
    EXPECT_FALSE(result->Error.empty());
}

TEST_F(WebRequestTest, RefusesSchemesOtherThanHttp)
{
    auto request = WebRequest::Create("GET", "file:///etc/passwd");
    std::optional<WebResponse> result;
    request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
    request->Wait();
    m_runtime.Tick();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Succeeded);
    EXPECT_TRUE(result->Body.empty());
}

TEST_F(WebRequestTest, DropsTheCompletionOfADestroyedRequest)
{
    Loopback::LoopbackServer server;
    bool called = false;
    {
        auto request = WebRequest::Create("POST", "http://" + server.HostAndPort() + "/x");
        request->Send(m_runtime, [&](const WebResponse&) { called = true; });
    }
    m_runtime.Tick();
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, MayBeReleasedByItsOwnCompletion)
{
    Loopback::LoopbackServer server;
    auto request = WebRequest::Create("POST", "http://" + server.HostAndPort() + "/x");
    auto* raw = request.get();
    bool called = false;
    raw->Send(m_runtime,
              [&](const WebResponse&)
              {
                  called = true;
                  request.reset();
              });
    raw->Wait();
    m_runtime.Tick();
    EXPECT_TRUE(called);
    EXPECT_EQ(request, nullptr);
}

TEST_F(WebRequestTest, RefusesABodyBeyondItsCapAndKeepsTheResponseForLaterReads)
{
    Loopback::LoopbackServer server([](const httplib::Request&, httplib::Response& response)
                                    { response.set_content(std::string(100, 'x'), "text/plain"); });
    for (const std::size_t cap : {std::size_t{10}, std::size_t{100}})
    {
        auto request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/big");
        request->SetMaxResponseBytes(cap);
        request->Send(m_runtime, [](const WebResponse&) {});
        EXPECT_EQ(request->Response(), nullptr);
        request->Wait();
        m_runtime.Tick();
        const WebResponse* response = request->Response();
        ASSERT_NE(response, nullptr);
        if (cap < 100)
        {
            EXPECT_FALSE(response->Succeeded);
            EXPECT_TRUE(response->Body.empty());
            EXPECT_EQ(response->Error, "the response body is larger than 10 bytes");
        }
        else
        {
            EXPECT_TRUE(response->Succeeded) << response->Error;
            EXPECT_EQ(response->Body.size(), 100U);
        }
    }
}

TEST_F(WebRequestTest, AbortEndsAStalledTransferAndDropsItsCompletion)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> arrived;
    Loopback::LoopbackServer server(
        [&](const httplib::Request&, httplib::Response& response)
        {
            arrived.set_value();
            released.wait();
            response.set_content("late", "text/plain");
        });
    auto request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/stall");
    // Far beyond the test's life: only the abort can end this transfer.
    request->SetTimeoutSeconds(3600);
    bool called = false;
    request->Send(m_runtime, [&](const WebResponse&) { called = true; });
    arrived.get_future().wait();
    request->Abort();
    request->Wait();
    m_runtime.Tick();
    EXPECT_FALSE(called);
    EXPECT_EQ(request->Response(), nullptr);
    release.set_value();
}

} // namespace
} // namespace Ruvadi::Engine
