/*
 * Drives WebRequest against real servers on the loopback and checks both what goes out on the wire
 * and what comes back to the caller. Send starts a transfer, Wait blocks until it has ended, and
 * Runtime::Tick then runs the completion on the test's thread, so a result is read only after that
 * order of calls. Perform is the blocking way and returns its response directly. LoopbackServer
 * answers parsed requests, RawRequestServer keeps unparsed bytes, and HeldServer stalls a transfer
 * so that a test can look at it midway. The resolve list is shared by the whole process, so the
 * tests that set it also clear it.
 */
#include "engine/WebRequest.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "engine/loopback/RequestCapture.h"
#include "engine/tests/LoopbackListener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// A server that holds its one answer until the test releases it.
struct HeldServer
{
    // The server's thread must finish its answer before the server can stop.
    ~HeldServer() { Release(); }
    // Blocks until the handler has been entered, which proves that the transfer is under way. A
    // promise hands out its future once, so a second call on the same server would throw.
    void WaitArrived() { Arrived.get_future().wait(); }
    void Release()
    {
        // Tests release by hand and the destructor releases again. Without the flag the second
        // set_value would throw, and from a destructor that ends the process.
        if (!IsReleased)
            Released.set_value();
        IsReleased = true;
    }

    bool IsReleased = false;
    std::promise<void> Released;
    // Initialised from Released, so it has to stay declared after it.
    std::shared_future<void> ReleasedFuture = Released.get_future().share();
    std::promise<void> Arrived;
    // Declared last, so the promises exist before a request can reach the handler, and the server
    // is destroyed before them.
    Loopback::LoopbackServer Server{[this](const httplib::Request&, httplib::Response& response)
                                    {
                                        // A promise can be set once, so this server is good for a
                                        // single request.
                                        Arrived.set_value();
                                        ReleasedFuture.wait();
                                        response.set_content("late", "text/plain");
                                    }};
};

// A loopback listener that keeps the raw bytes of the one request it takes (headers as written on the wire, which
// an HTTP library would normalise) and answers 201. Test-only.
class RawRequestServer
{
public:
    RawRequestServer()
    {
        // The socket is already listening when the constructor returns, so a client may connect
        // before the thread has reached accept.
        m_socket = Testing::ListenOnLoopback(m_port);
        if (m_socket < 0)
            return;
        // Started last, once the socket and port that Serve depends on are set. On a failed listen
        // no thread exists, which is why the joins check joinable.
        m_thread = std::thread([this] { Serve(); });
    }
    ~RawRequestServer()
    {
        // Join before closing: Serve still uses the socket and writes m_request. The join lasts
        // until Serve returns, so a test that got a port has to connect to it.
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    [[nodiscard]] int Port() const { return m_port; }
    // The request's bytes once it has been answered.
    [[nodiscard]] std::string Take()
    {
        // m_request has no lock. Joining the thread that fills it is what makes the read below
        // well ordered, and a later call or the destructor then finds nothing left to join.
        if (m_thread.joinable())
            m_thread.join();
        return m_request;
    }

private:
    void Serve()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[4096];
        // Until the head and the body its Content-Length names have come.
        for (;;)
        {
            // TCP keeps no message boundaries, so head and body may come in one piece or in
            // several. Each round appends what came and looks at the whole text again.
            const auto got = ::recv(client, buffer, sizeof(buffer), 0);
            // Zero means the peer closed and a negative value is an error. Either way the bytes so
            // far are kept and the answer is still attempted.
            if (got <= 0)
                break;
            m_request.append(buffer, static_cast<std::size_t>(got));
            const auto end = m_request.find("\r\n\r\n");
            if (end == std::string::npos)
                continue;
            const auto lengthAt = m_request.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and stoul stops at the carriage return after
            // the digits. Without the header the body counts as empty. The search is
            // case-sensitive, so it relies on the client's spelling.
            const std::size_t body = lengthAt == std::string::npos ? 0 : std::stoul(m_request.substr(lengthAt + 16));
            // end is where the blank line starts and 4 is the length of its "\r\n\r\n". For the
            // body "abc" the request is complete at end + 7 bytes.
            if (m_request.size() >= end + 4 + body)
                break;
        }
        const std::string answer = "HTTP/1.1 201 Created\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)::send(client, answer.data(), answer.size(), 0);
        ::close(client);
    }

    int m_socket = -1;
    int m_port = 0;
    std::string m_request;
    std::thread m_thread;
};

class WebRequestTest : public testing::Test
{
protected:
    // Declared before m_runtime, whose initialiser takes it.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
};

TEST_F(WebRequestTest, AnEmptyHeaderGoesOnTheWirePresentAndEmpty)
{
    RawRequestServer server;
    ASSERT_NE(server.Port(), 0);
    auto request = WebRequest::Create("PUT", "http://127.0.0.1:" + std::to_string(server.Port()) + "/up");
    // The two setters differ on an empty value: this one keeps the header on the wire, while
    // SetRequestHeader with an empty string leaves it out.
    request->SetEmptyRequestHeader("Content-Type");
    request->SetRequestHeader("X-Dropped", "");
    request->SetUploadBody("abc");
    std::optional<WebResponse> result;
    request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
    request->Wait();
    m_runtime.Tick();
    ASSERT_TRUE(result && result->Succeeded) << (result ? result->Error : "no completion");
    const std::string raw = server.Take();
    // The match includes the line breaks on both sides, so even a single blank after the colon
    // would fail it. That detail is lost once a server has parsed the headers.
    EXPECT_NE(raw.find("\r\nContent-Type:\r\n"), std::string::npos) << raw;
    EXPECT_EQ(raw.find("octet-stream"), std::string::npos) << raw;
    // A value-less header set the plain way is not sent at all, as before.
    EXPECT_EQ(raw.find("X-Dropped"), std::string::npos) << raw;
    EXPECT_EQ(raw.substr(raw.size() - 3), "abc");
}

// The same empty header as above, now seen through an HTTP server's parser and with a binary body.
TEST_F(WebRequestTest, AnEmptyContentTypeTakesThePlaceOfTheDefaultType)
{
    Loopback::RequestCapture capture;
    Loopback::LoopbackServer server(
        capture.Around([](const httplib::Request&, httplib::Response& response) { response.status = 201; }));
    auto request = WebRequest::Create("PUT", "http://" + server.HostAndPort() + "/photos/upload/p1");
    request->SetEmptyRequestHeader("Content-Type");
    // The explicit length of 10 is needed because the body holds a zero byte: 1 + 3 bytes before
    // it, the zero, then 5 after. Built from the pointer alone, the string would stop after 4.
    request->SetUploadBody(std::string("\x89PNG\0bytes", 10));
    std::optional<WebResponse> result;
    request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
    request->Wait();
    m_runtime.Tick();
    ASSERT_TRUE(result && result->Succeeded);
    EXPECT_EQ(result->StatusCode, 201);
    const auto requests = capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "PUT");
    // No octet-stream default: the header goes as "Content-Type:" with nothing after it.
    EXPECT_EQ(requests[0].Header("Content-Type"), "");
    EXPECT_EQ(requests[0].Body, std::string("\x89PNG\0bytes", 10));
}

TEST_F(WebRequestTest, PostsHeadersAndBodyAndCompletesOnTheMainThread)
{
    Loopback::RequestCapture capture;
    Loopback::LoopbackServer server(capture.Around(
        [](const httplib::Request&, httplib::Response& response)
        {
            response.status = 201;
            response.set_content("created", "text/plain");
        }));
    auto request = WebRequest::Create("POST", "http://" + server.HostAndPort() + "/plfe/logging");
    request->SetRequestHeader("API-SIGNATURE", "abc=");
    // Blank lines and a two-byte UTF-8 character are there to show that the body arrives byte for
    // byte.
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
    // Wait ends with the transfer but doesn't run the callback; that is left to Tick. Callers may
    // therefore touch main-thread state in a completion.
    EXPECT_FALSE(result) << "completions wait for the next frame";
    m_runtime.Tick();
    ASSERT_TRUE(result);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(result->Succeeded);
    EXPECT_EQ(result->StatusCode, 201);
    EXPECT_EQ(result->Body, "created");

    const auto requests = capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/plfe/logging");
    EXPECT_EQ(requests[0].Header("API-SIGNATURE"), "abc=");
    // No Content-Type was set, so the upload body brings the default type with it.
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(requests[0].Body, "line one\n\nline two \xC3\xA9");
}

// Sends the same request twice, once with the server's own certificate as the CA file and once
// with the system's roots. Only the first may get through.
TEST_F(WebRequestTest, SpeaksHttpsToAPinnedCertificateOnly)
{
    Loopback::LoopbackCertificate certificate("web_request");
    Loopback::LoopbackServer server(certificate.CertFile(), certificate.KeyFile(), {}, {.RecordedRequests = 4});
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
    // One Tick delivers both completions, as both transfers have ended by now.
    m_runtime.Tick();

    ASSERT_TRUE(pinnedResult && untrustedResult);
    EXPECT_TRUE(pinnedResult->Succeeded) << pinnedResult->Error;
    EXPECT_EQ(pinnedResult->StatusCode, 200);
    EXPECT_FALSE(untrustedResult->Succeeded) << "a self-signed certificate is not in the system's roots";
    // The server saw a single request, so the refused client gave up during the handshake, before
    // it sent any of its POST.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// Clears the process-wide resolve list when a test ends, however it ends.
struct ResolveListReset
{
    ~ResolveListReset() { WebRequest::SetResolveList({}); }
};

TEST_F(WebRequestTest, ReachesAResolvedNameOnAnyPortAndStillChecksTheCertificateAgainstTheName)
{
    // Declared first so that it runs last, and also when an ASSERT leaves the test early. A list
    // left behind would change name lookups in later tests of the same process.
    const ResolveListReset reset;
    Loopback::LoopbackCertificate named("web_request_named", "fake-servers.ruvadi.test");
    Loopback::LoopbackCertificate unnamed("web_request_unnamed");
    Loopback::LoopbackServer namedServer(named.CertFile(), named.KeyFile(), {}, {.RecordedRequests = 4});
    Loopback::LoopbackServer unnamedServer(unnamed.CertFile(), unnamed.KeyFile(), {}, {.RecordedRequests = 4});
    ASSERT_TRUE(namedServer.IsValid() && unnamedServer.IsValid());
    // The entry names no port, so this one mapping serves both servers below, which listen on
    // different ports.
    ASSERT_TRUE(WebRequest::SetResolveList({{.Host = "fake-servers.ruvadi.test", .Address = "127.0.0.1"}}));

    auto send = [this](int port, const std::string& caFile)
    {
        auto request =
            WebRequest::Create("POST", "https://fake-servers.ruvadi.test:" + std::to_string(port) + "/named");
        request->SetCaCertificateFile(caFile);
        request->SetUploadBody("x");
        std::optional<WebResponse> result;
        request->Send(m_runtime, [&](const WebResponse& response) { result = response; });
        request->Wait();
        // result is a local that the callback writes by reference, so the completion has to run
        // before the lambda returns.
        m_runtime.Tick();
        return result.value_or(WebResponse{});
    };
    const WebResponse byName = send(namedServer.Port(), named.CertFile());
    // This server's own certificate is given as the CA file, so trust is not what fails here. The
    // refusal comes from the host name missing in the certificate, even though the address is the
    // right one.
    const WebResponse notNamed = send(unnamedServer.Port(), unnamed.CertFile());

    EXPECT_TRUE(byName.Succeeded) << byName.Error;
    EXPECT_EQ(byName.StatusCode, 200);
    EXPECT_EQ(namedServer.Requests().size(), 1u);
    EXPECT_FALSE(notNamed.Succeeded) << "a certificate for 127.0.0.1 alone does not name the host";
}

// Taken is the return value expected from SetResolveList, and it also decides which list must be
// in force afterwards.
struct ResolveListCase
{
    const char* Name;
    std::vector<WebRequest::HostAddress> List;
    bool Taken;
};

class ResolveListEntries : public testing::TestWithParam<ResolveListCase>
{
};

TEST_P(ResolveListEntries, TakesOnlyWellFormedEntriesAndKeepsTheListOnARefusal)
{
    const ResolveListReset reset;
    // A known list is put in place first, so a refusal that cleared or partly replaced it would
    // show.
    const std::vector<WebRequest::HostAddress> before = {{.Host = "kept.test", .Address = "127.0.0.1"}};
    ASSERT_TRUE(WebRequest::SetResolveList(before));
    EXPECT_EQ(WebRequest::SetResolveList(GetParam().List), GetParam().Taken);
    const auto now = WebRequest::ResolveList();
    // An accepted list replaces the old one entirely, while a refused one leaves "kept.test" as it
    // was.
    const auto& expected = GetParam().Taken ? GetParam().List : before;
    // Has to be an ASSERT, since the loop indexes expected by the size of now.
    ASSERT_EQ(now.size(), expected.size());
    for (std::size_t i = 0; i < now.size(); ++i)
    {
        EXPECT_EQ(now[i].Host, expected[i].Host);
        EXPECT_EQ(now[i].Address, expected[i].Address);
    }
}

// An empty list is valid and clears the old one. "OneBadOfTwo" pairs a good entry with a bad one
// and expects a refusal, so a list is taken whole or not at all: "a.test" must not slip in.
INSTANTIATE_TEST_SUITE_P(
    WebRequestTest, ResolveListEntries,
    testing::Values(ResolveListCase{"Empty", {}, true},
                    ResolveListCase{"OneName", {{.Host = "fake-servers.ruvadi.test", .Address = "127.0.0.1"}}, true},
                    ResolveListCase{"EmptyHost", {{.Host = "", .Address = "127.0.0.1"}}, false},
                    ResolveListCase{"EmptyAddress", {{.Host = "a.test", .Address = ""}}, false},
                    ResolveListCase{"HostWithPort", {{.Host = "a.test:443", .Address = "127.0.0.1"}}, false},
                    ResolveListCase{"AddressWithComma", {{.Host = "a.test", .Address = "127.0.0.1,10.0.0.1"}}, false},
                    ResolveListCase{"OneBadOfTwo",
                                    {{.Host = "a.test", .Address = "127.0.0.1"}, {.Host = "b test", .Address = "x"}},
                                    false}),
    [](const testing::TestParamInfo<ResolveListCase>& info) { return std::string(info.param.Name); });

// Succeeded reports that an HTTP answer came back, not that its status was 2xx: the 302 counts as
// a success and is handed to the caller. The server's record shows that "/to" was not requested.
TEST_F(WebRequestTest, DoesNotFollowARedirect)
{
    Loopback::LoopbackServer server(
        [](const httplib::Request& request, httplib::Response& response)
        {
            if (request.path == "/from")
                response.set_redirect("/to", 302);
        },
        {.RecordedRequests = 4});
    auto request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/from");
    request->Send(m_runtime, [](const WebResponse&) {});
    request->Wait();
    m_runtime.Tick();
    ASSERT_NE(request->Response(), nullptr);
    EXPECT_TRUE(request->Response()->Succeeded) << request->Response()->Error;
    EXPECT_EQ(request->Response()->StatusCode, 302);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/from");
}

TEST_F(WebRequestTest, CompletesWithAnErrorWhenNothingAnswers)
{
    std::string unusedUrl;
    {
        // Starting a server and stopping it at the end of the block yields a port that was just
        // free, so nothing should be listening there.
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
    // Status 0 marks a transfer that got no HTTP answer, and the reason is in Error.
    EXPECT_EQ(result->StatusCode, 0);
    EXPECT_FALSE(result->Error.empty());
}

// A refused scheme still goes through the normal completion instead of failing in Send, so callers
// need one error path. The empty body shows that no file content was read.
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

// The request goes out of scope between Send and Tick. Its callback must not run then, because
// callbacks often capture things that die together with the request.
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
    // The callback empties request while it runs, so the calls go through a plain pointer. That
    // pointer dangles once Tick has run and must not be used after it.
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
    // The body is 100 bytes, so the caps cover one that is too small and one that fits exactly.
    // The limit is inclusive: 100 bytes under a cap of 100 pass.
    for (const std::size_t cap : {std::size_t{10}, std::size_t{100}})
    {
        auto request = WebRequest::Create("GET", "http://" + server.HostAndPort() + "/big");
        request->SetMaxResponseBytes(cap);
        request->Send(m_runtime, [](const WebResponse&) {});
        // Response stays null until the completion has been delivered by Tick, however fast the
        // server is.
        EXPECT_EQ(request->Response(), nullptr);
        request->Wait();
        m_runtime.Tick();
        const WebResponse* response = request->Response();
        ASSERT_NE(response, nullptr);
        if (cap < 100)
        {
            EXPECT_FALSE(response->Succeeded);
            // A body over the cap is dropped entirely, so a caller can't mistake its first 10
            // bytes for the whole.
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
    HeldServer held;
    auto request = WebRequest::Create("GET", "http://" + held.Server.HostAndPort() + "/stall");
    // Far beyond the test's life: only the abort can end this transfer.
    request->SetTimeoutSeconds(3600);
    bool called = false;
    request->Send(m_runtime, [&](const WebResponse&) { called = true; });
    // Waiting for the handler makes sure that the abort hits a running transfer and not one that
    // has yet to start.
    held.WaitArrived();
    request->Abort();
    // Returns although the server is still holding its answer, which shows that the abort itself
    // ended the transfer.
    request->Wait();
    m_runtime.Tick();
    EXPECT_FALSE(called);
    EXPECT_EQ(request->Response(), nullptr);
    held.Release();
}

// Text and Escaped are std::string and not char pointers, so that a case can carry a zero byte.
struct EscapeCase
{
    const char* Name;
    std::string Text;
    std::string Escaped;
};
class EscapeUrl : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapeUrl, KeepsOnlyUnreservedBytes)
{
    EXPECT_EQ(WebRequest::EscapeUrl(GetParam().Text), GetParam().Escaped);
}
// Escaping works on bytes, not characters: the two UTF-8 bytes C3 A9 become "%C3%A9". A blank
// becomes "%20" and not "+", and hex digits are upper case.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapeUrl,
    testing::Values(EscapeCase{"Empty", "", ""}, EscapeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                    EscapeCase{"Delimiters", "a b&c=d+e?f/g#h%i", "a%20b%26c%3Dd%2Be%3Ff%2Fg%23h%25i"},
                    EscapeCase{"NonAscii", "\xC3\xA9", "%C3%A9"}, EscapeCase{"Nul", std::string("a\0b", 3), "a%00b"},
                    EscapeCase{"Controls", "\r\n\x7F", "%0D%0A%7F"},
                    EscapeCase{"DateWithBlank", "12/27/2025 10:30:05", "12%2F27%2F2025%2010%3A30%3A05"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Keys and values that a form or a query would misread if they went in unescaped.
const WebRequest::Fields kAwkwardFields = {
    {"grant type", "a&b=c"}, {"code", "x+y/z?#%"}, {"name", "\xC3\xA9t\xC3\xA9"}, {"empty", ""}, {"k=&", "v"}};

TEST_F(WebRequestTest, PostsAFormWhoseFieldsTheServerReadsBackExactly)
{
    // Filled on the server's thread and read only after Wait, when the answer has already come
    // back.
    httplib::Params received;
    Loopback::RequestCapture capture;
    Loopback::LoopbackServer server(
        capture.Around([&](const httplib::Request& request, httplib::Response&) { received = request.params; }));
    auto request = WebRequest::PostForm("http://" + server.HostAndPort() + "/token", kAwkwardFields);
    request->Send(m_runtime, [](const WebResponse&) {});
    request->Wait();
    m_runtime.Tick();
    ASSERT_NE(request->Response(), nullptr);
    EXPECT_TRUE(request->Response()->Succeeded) << request->Response()->Error;

    const auto requests = capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Fields keep their order, and names are escaped like values: "k=&" becomes "k%3D%26". An
    // empty value keeps its equals sign, as in "empty=".
    EXPECT_EQ(requests[0].Body, "grant%20type=a%26b%3Dc&code=x%2By%2Fz%3F%23%25&name=%C3%A9t%C3%A9&empty=&k%3D%26=v");
    // Guards against a split field: unescaped, "a&b=c" would arrive as the value "a" plus an extra
    // field "b".
    EXPECT_EQ(received.size(), kAwkwardFields.size());
    for (const auto& [key, value] : kAwkwardFields)
    {
        const auto found = received.find(key);
        ASSERT_NE(found, received.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
}

TEST_F(WebRequestTest, GetsWithAQueryWhoseValuesTheServerReadsBackExactly)
{
    std::string target;
    httplib::Params received;
    Loopback::LoopbackServer server(
        [&](const httplib::Request& request, httplib::Response&)
        {
            // target is the request line's text before decoding and params is the decoded form, so
            // the test sees the escaping and its reversal separately.
            target = request.target;
            received = request.params;
        },
        {.RecordedRequests = 4});
    auto request = WebRequest::Get("http://" + server.HostAndPort() + "/authorize", kAwkwardFields);
    request->Send(m_runtime, [](const WebResponse&) {});
    request->Wait();
    m_runtime.Tick();
    ASSERT_NE(request->Response(), nullptr);
    EXPECT_TRUE(request->Response()->Succeeded) << request->Response()->Error;
    EXPECT_EQ(target, "/authorize?grant%20type=a%26b%3Dc&code=x%2By%2Fz%3F%23%25&name=%C3%A9t%C3%A9&empty=&k%3D%26=v");
    for (const auto& [key, value] : kAwkwardFields)
    {
        const auto found = received.find(key);
        ASSERT_NE(found, received.end()) << key;
        EXPECT_EQ(found->second, value) << key;
    }
    EXPECT_EQ(server.Requests().at(0).Method, "GET");
}

struct QueryUrlCase
{
    const char* Name;
    const char* Url;
    const char* Expected;
};
class GetQueryUrl : public testing::TestWithParam<QueryUrlCase>
{
};

// Only builds the request and reads its URL; nothing is sent, so the host "h" needn't exist.
TEST_P(GetQueryUrl, JoinsTheQueryToTheUrl)
{
    EXPECT_EQ(WebRequest::Get(GetParam().Url, {{"a", "1 2"}})->Url(), GetParam().Expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, GetQueryUrl,
    testing::Values(QueryUrlCase{"Plain", "https://h/p", "https://h/p?a=1%202"},
                    QueryUrlCase{"WithQuery", "https://h/p?x=y", "https://h/p?x=y&a=1%202"},
                    QueryUrlCase{"EmptyQuery", "https://h/p?", "https://h/p?a=1%202"},
                    QueryUrlCase{"Fragment", "https://h/p#top", "https://h/p?a=1%202#top"},
                    QueryUrlCase{"QueryAndFragment", "https://h/p?x=y#t?u", "https://h/p?x=y&a=1%202#t?u"},
                    QueryUrlCase{"QuestionMarkInFragment", "https://h/p#t?u", "https://h/p?a=1%202#t?u"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WebRequestTest, AGetWithoutFieldsKeepsItsUrl)
{
    EXPECT_EQ(WebRequest::Get("https://h/p?x", {})->Url(), "https://h/p?x");
}

TEST_F(WebRequestTest, CountsTransfersInFlightUntilTheirCompletionIsQueued)
{
    HeldServer held;
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 0);
    // A limit of zero makes this a poll: true when nothing is in flight, false at once when
    // something is.
    EXPECT_TRUE(m_runtime.WaitForWebRequests(std::chrono::milliseconds(0)));
    auto request = WebRequest::Create("GET", "http://" + held.Server.HostAndPort() + "/slow");
    bool called = false;
    request->Send(m_runtime, [&](const WebResponse&) { called = true; });
    held.WaitArrived();
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 1);
    EXPECT_FALSE(m_runtime.WaitForWebRequests(std::chrono::milliseconds(0)));

    held.Release();
    // Bounded only so that a broken count fails the test instead of hanging it.
    ASSERT_TRUE(m_runtime.WaitForWebRequests(std::chrono::minutes(1)));
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 0);
    // The count has dropped to 0 but the callback hasn't run. Code that waits for the requests
    // still needs a Tick to see their results.
    EXPECT_FALSE(called);
    m_runtime.Tick();
    EXPECT_TRUE(called) << "the wait ends only once the completion is queued for the next frame";
}

TEST_F(WebRequestTest, PerformAnswersOnTheCallingThreadAndCountsWhileItRuns)
{
    HeldServer held;
    auto request = WebRequest::Create("GET", "http://" + held.Server.HostAndPort() + "/slow");
    std::thread::id answeredOn;
    // Perform blocks until the answer comes, so it needs a thread of its own while this one checks
    // the count and releases the server.
    std::thread worker(
        [&]
        {
            const WebResponse response = request->Perform(&m_runtime);
            answeredOn = std::this_thread::get_id();
            EXPECT_TRUE(response.Succeeded);
            EXPECT_EQ(response.Body, "late");
        });
    held.WaitArrived();
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 1);
    // Taken before the join, after which the thread object no longer has an id.
    const auto workerId = worker.get_id();
    held.Release();
    worker.join();
    EXPECT_EQ(answeredOn, workerId);
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 0);
    // A request can be sent once. A second Perform fails with an error in the response and doesn't
    // repeat the transfer.
    EXPECT_EQ(request->Perform().Error, "the request was sent already");
}

TEST_F(WebRequestTest, MillisecondTimeOutEndsAStalledTransfer)
{
    HeldServer held;
    auto request = WebRequest::Create("GET", "http://" + held.Server.HostAndPort() + "/stall");
    request->SetTimeoutSeconds(3600); // the millisecond limit takes its place
    request->SetTotalTimeoutMs(200);
    // No runtime is passed and no Tick follows, as Perform needs neither to return its response.
    // The server is released only afterwards, so the 200 ms limit is what ends the call.
    const WebResponse response = request->Perform();
    EXPECT_FALSE(response.Succeeded);
    EXPECT_TRUE(response.Error.starts_with("timed out")) << response.Error;
    held.Release();
}

// The mark raises the runtime's count while it lives and lowers it when destroyed. One made with a
// null runtime counts nothing, so callers without a runtime need no branch of their own.
TEST_F(WebRequestTest, InFlightMarkCountsWorkHandedOverUntilItGoes)
{
    {
        WebRequest::InFlightMark mark(&m_runtime);
        EXPECT_EQ(m_runtime.WebRequestsInFlight(), 1);
        WebRequest::InFlightMark none(nullptr);
        EXPECT_EQ(m_runtime.WebRequestsInFlight(), 1);
    }
    EXPECT_EQ(m_runtime.WebRequestsInFlight(), 0);
}

} // namespace
} // namespace Ruvadi::Engine
