#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Engine::Loopback
{
namespace
{

// A bare connection that sends only what the test gives it (nothing, for an idle one): what a stray local process
// holds open.
class RawConnection
{
public:
    // A failed connect doesn't throw; it is kept in m_connected, so a test asserts Connected()
    // before it relies on the connection. Success only means that the system completed the
    // connection, not that the server has accepted it yet.
    explicit RawConnection(int port) : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected =
            m_socket >= 0 && ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    // The object owns its descriptor, and a copy would close the same number twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    [[nodiscard]] bool Connected() const { return m_connected; }
    [[nodiscard]] bool Send(const std::string& bytes) const
    {
        // A partial send counts as a failure. MSG_NOSIGNAL turns a write to a connection the
        // server already closed into an error return; without it SIGPIPE would end the whole test
        // process.
        return ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    void Close()
    {
        ::close(m_socket);
        // The destructor closes only a descriptor that is not negative, so this keeps it from
        // closing a number the system may have given to another socket since.
        m_socket = -1;
    }
    // What the server sends until it closes its side, or until nothing came for the limit.
    [[nodiscard]] std::string Answer(std::chrono::milliseconds limit) const
    {
        std::string answer;
        char bytes[4096];
        // The limit holds for each wait, not for the whole answer: every piece that arrives starts
        // it again.
        pollfd wait{m_socket, POLLIN, 0};
        while (::poll(&wait, 1, static_cast<int>(limit.count())) > 0)
        {
            const ssize_t got = ::recv(m_socket, bytes, sizeof bytes, 0);
            // Zero is the orderly end and a negative result a reset; both end the answer, and what
            // came before is still returned.
            if (got <= 0)
                break;
            answer.append(bytes, static_cast<std::size_t>(got));
        }
        return answer;
    }
    // Whether the server closed its side within the limit (a read sees the end, or a reset).
    [[nodiscard]] bool ClosedByServerWithin(std::chrono::milliseconds limit) const
    {
        pollfd wait{m_socket, POLLIN, 0};
        // A limit of zero only looks at the present state, so an open connection with nothing to
        // read gives false at once.
        if (::poll(&wait, 1, static_cast<int>(limit.count())) <= 0)
            return false;
        char byte = 0;
        // A readable socket is not yet a closed one: if the server sent data, recv takes one byte
        // of it and the result is false.
        return ::recv(m_socket, &byte, 1, 0) <= 0;
    }

private:
    int m_socket = -1;
    bool m_connected = false;
};

// Waits, bounded, for a condition another thread makes true.
template <typename Condition> bool WaitFor(Condition condition)
{
    // A steady clock, so a change of the system time neither cuts the wait short nor stretches it.
    // The condition is tested before the limit, so it is tried at least once and a true one
    // returns without sleeping.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A client of the server under test: plain or TLS (trusting the test's certificate).
class TestClient
{
public:
    TestClient(const LoopbackServer& server, const std::string& caFile)
    {
        // An empty path is what selects plain HTTP; CaFile() of the parameterized fixture returns
        // one when there is no certificate.
        if (caFile.empty())
            m_client = std::make_unique<httplib::ClientImpl>("127.0.0.1", server.Port());
        else
        {
            auto tls = std::make_unique<httplib::SSLClient>("127.0.0.1", server.Port());
            tls->set_ca_cert_path(caFile.c_str());
            // With verification on, the request fails unless the server presents a certificate
            // that the given file vouches for, so a status over TLS also shows that the
            // certificate Make wrote is usable.
            tls->enable_server_certificate_verification(true);
            m_client = std::move(tls);
        }
        // The long time-outs let a request wait for a place on a full server, as some tests need,
        // yet turn a server that hangs into a -1 instead of a test that never ends.
        m_client->set_connection_timeout(std::chrono::seconds(20));
        m_client->set_read_timeout(std::chrono::seconds(20));
    }

    // The HTTP status of one request, or -1 when there was no answer.
    int Status(const std::string& method, const std::string& path, const std::string& body = {},
               const httplib::Headers& headers = {})
    {
        // The request is filled in by hand so that one method can send any verb, such as TRACE,
        // and paths or headers of any length.
        httplib::Request request;
        request.method = method;
        request.path = path;
        request.headers = headers;
        request.body = body;
        if (!body.empty() && !request.has_header("Content-Type"))
            request.set_header("Content-Type", "application/octet-stream");
        const auto result = m_client->send(request);
        // The result tests false when the connection failed or closed without a response, and then
        // there is no status to read.
        return result ? result->status : -1;
    }

private:
    std::unique_ptr<httplib::ClientImpl> m_client;
};

// Gives each test a certificate folder path and removes that folder afterwards. It does not create
// the folder, so a successful Make has to.
class LoopbackTest : public testing::Test
{
protected:
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a test that never made the folder
        // still ends cleanly.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_loopback_" + std::to_string(::getpid())) / "certs";
};

// The inner scope is the point of this test: at its end the server goes first, then the
// certificate, and only then are the files looked for. The paths are copied out because they are
// needed after the certificate is gone.
TEST_F(LoopbackTest, MakesOwnerOnlyFilesAndRemovesOnlyThem)
{
    std::string cert;
    std::string key;
    {
        auto made = LoopbackCertificate::Make(m_folder);
        ASSERT_TRUE(made.Certificate) << made.Error;
        cert = made.Certificate->CertFile();
        key = made.Certificate->KeyFile();
        // A file the certificate doesn't know about, to show that its destructor removes its two
        // files by name and not the folder with all its contents.
        std::ofstream(m_folder / "other.txt") << "kept";
        for (const auto& file : {cert, key})
        {
            ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
            // The mask leaves only the nine permission bits, and the comparison is exact: 0600 for
            // the files and 0700 for the folder. A single bit for the group or for others fails
            // it.
            EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << file;
        }
        EXPECT_EQ(std::filesystem::status(m_folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        LoopbackServer server(cert, key);
        EXPECT_TRUE(server.IsValid());
        EXPECT_GT(server.Port(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(cert));
    EXPECT_FALSE(std::filesystem::exists(key));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "other.txt")) << "the folder is not the certificate's";
}

TEST_F(LoopbackTest, EachMakeGivesAFreshCertificate)
{
    // Separate folders keep both pairs of files on disk together; in one folder the second Make
    // could replace what the first wrote.
    auto first = LoopbackCertificate::Make(m_folder / "a");
    auto second = LoopbackCertificate::Make(m_folder / "b");
    ASSERT_TRUE(first.Certificate && second.Certificate);
    std::ifstream a(first.Certificate->CertFile());
    std::ifstream b(second.Certificate->CertFile());
    // Whole files are compared. If neither could be read, both strings would be empty, therefore
    // equal, and the check would fail rather than pass by accident.
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST_F(LoopbackTest, AFolderThatCannotBeMadeIsAClearError)
{
    // On Linux no folder can be created under /proc, not even by root, so this fails whichever
    // user runs the tests. Failure is reported as an empty Certificate with a text in Error.
    const auto made = LoopbackCertificate::Make("/proc/ruvadi-no-such-folder/certs");
    EXPECT_FALSE(made.Certificate);
    EXPECT_FALSE(made.Error.empty());
}

TEST_F(LoopbackTest, AServerWhoseCertificateDoesNotLoadIsInvalidInsteadOfHanging)
{
    // The fixture's folder was never made, so neither file exists. The constructor still has to
    // return, with the server marked invalid and its port at 0.
    LoopbackServer server((m_folder / "missing.pem").string(), (m_folder / "missing.key").string());
    EXPECT_FALSE(server.IsValid());
    EXPECT_EQ(server.Port(), 0);
}

TEST(LoopbackServerRecord, KeepsNothingUnlessAsked)
{
    // Default options. A server made without a respond callback answers 200, which the record
    // tests rely on.
    LoopbackServer server;
    TestClient client(server, {});
    EXPECT_EQ(client.Status("POST", "/a", "body"), 200);
    EXPECT_EQ(client.Status("GET", "/b"), 200);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(LoopbackServerRecord, KeepsTheMethodPathAndSizeOfTheLastRequestsOnly)
{
    // Three requests go to a record with two places, so the first is pushed out and the rest stay
    // oldest first: "/second" at index 0 with 11 body bytes, "/third" at index 1 with none and
    // without its query.
    LoopbackServer server({}, {.RecordedRequests = 2});
    TestClient client(server, {});
    EXPECT_EQ(client.Status("POST", "/first", "one"), 200);
    EXPECT_EQ(client.Status("PUT", "/second", "second body"), 200);
    EXPECT_EQ(client.Status("GET", "/third?query=dropped"), 200);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "PUT");
    EXPECT_EQ(requests[0].Path, "/second");
    EXPECT_EQ(requests[0].BodyBytes, std::string("second body").size());
    EXPECT_EQ(requests[1].Method, "GET");
    EXPECT_EQ(requests[1].Path, "/third");
    EXPECT_EQ(requests[1].BodyBytes, 0u);
}

TEST(LoopbackServerBody, ABodyAboveTheBoundIsRefusedBeforeRespondAndNotKept)
{
    // Atomic because the callback runs on a server thread while the test thread reads the count.
    std::atomic<int> responded{0};
    LoopbackServer server([&](const httplib::Request&, httplib::Response&) { ++responded; }, {.RecordedRequests = 8});
    TestClient client(server, {});
    const std::size_t bound = LoopbackOptions::kMaxRequestBytes;
    // One byte past the bound gives 413, and neither the callback nor the record sees the request.
    // The same client then sends exactly the bound and is served, which fixes the limit as
    // inclusive and shows that a refusal does no lasting harm.
    EXPECT_EQ(client.Status("POST", "/over", std::string(bound + 1, 'x')), 413);
    EXPECT_EQ(responded, 0);
    EXPECT_TRUE(server.Requests().empty());

    EXPECT_EQ(client.Status("POST", "/at", std::string(bound, 'x')), 200) << "the bound itself is taken";
    EXPECT_EQ(responded, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].BodyBytes, bound);
}

TEST(LoopbackServerBody, LargeBodiesReadAtOnceStayWithinTheBudget)
{
    // The smallest size that counts against the budget. The budget is one and a half times this,
    // so one such body fits and two at once do not.
    const std::size_t large = LoopbackOptions::kSmallBodyBytes + 1;
    // Room for one large body; the held one is not dropped by a time-out while the test runs.
    LoopbackServer server({}, {.MaxBufferedBodyBytes = large + large / 2,
                               .ReadTimeout = std::chrono::seconds(60),
                               .RequestDeadline = std::chrono::seconds(60)});
    RawConnection held(server.Port());
    ASSERT_TRUE(held.Connected());
    // Declares the full length but sends half, which leaves the server in the middle of reading
    // this body for as long as the connection is open.
    ASSERT_TRUE(held.Send("POST /held HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(large) + "\r\n\r\n" +
                          std::string(large / 2, 'x')));
    // The whole declared length is taken from the budget at the start, not the half that arrived.
    // Waiting for it also makes sure the share is held before the next request competes for it.
    ASSERT_TRUE(WaitFor([&] { return server.BufferedBodyBytes() == large; }));

    TestClient client(server, {});
    // The held body leaves room for only half of this one, so it is refused with 503 at once
    // instead of waiting for room.
    EXPECT_EQ(client.Status("POST", "/second", std::string(large, 'x')), 503);
    EXPECT_EQ(client.Status("POST", "/small", std::string(LoopbackOptions::kSmallBodyBytes, 'x')), 200)
        << "small bodies take nothing from the budget";

    held.Close(); // cut off in the middle of its body
    EXPECT_TRUE(WaitFor([&] { return server.BufferedBodyBytes() == 0; })) << "a body never read gives its share back";
    // Two large bodies in a row: if the third request kept its share after its answer, the fourth
    // would not fit and would get 503.
    EXPECT_EQ(client.Status("POST", "/third", std::string(large, 'x')), 200);
    EXPECT_EQ(client.Status("POST", "/fourth", std::string(large, 'x')), 200) << "an answered body gave its share back";
    EXPECT_EQ(server.BufferedBodyBytes(), 0u);
}

TEST(LoopbackServerBody, AChunkedBodyIsRefusedUnread)
{
    std::atomic<int> responded{0};
    LoopbackServer server([&](const httplib::Request&, httplib::Response&) { ++responded; });
    TestClient client(server, {});
    // The body is already in chunked framing, five bytes and then the closing empty chunk. The
    // request is complete and tiny, so only its lack of a usable declared length can be the reason
    // for the 411.
    EXPECT_EQ(client.Status("POST", "/chunked", "5\r\nhello\r\n0\r\n\r\n", {{"Transfer-Encoding", "chunked"}}), 411);
    EXPECT_EQ(responded, 0);
}

// What a sender holds open on a plain connection, and the answer's status line: every line and head is bounded as
// it arrives, and a request still arriving at its deadline is cut.
struct HeadCase
{
    // Becomes part of the test's name, so it may hold only letters and digits, as GoogleTest
    // requires.
    const char* Name;
    std::string Sent;
    const char* StatusLine;
};

// Each header line takes 42 bytes (10 for the name and separator, 30 of value, 2 for the line
// end), so 2000 of them make 84,000 bytes. No line is long, and the blank line that would end the
// head is left out, so only a bound on the head as a whole can refuse it.
std::string ManyShortHeaders()
{
    std::string head = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 2000; ++i)
        head += "X-Filler: " + std::string(30, 'v') + "\r\n";
    return head;
}

class LoopbackServerHeads : public testing::TestWithParam<HeadCase>
{
};

// One connection sends the case's bytes and then waits. The bounds must answer before the request
// is complete, and the 500 ms deadline must answer a request that simply stops.
TEST_P(LoopbackServerHeads, AreAnsweredAsTheyArriveAndNeverHeldWhole)
{
    std::atomic<int> responded{0};
    // Read time-outs far beyond the test: only the bounds and the deadline can end these requests.
    LoopbackServer server([&](const httplib::Request&, httplib::Response&) { ++responded; },
                          {.ReadTimeout = std::chrono::seconds(60),
                           .KeepAliveTimeout = std::chrono::seconds(60),
                           .RequestDeadline = std::chrono::milliseconds(500)});
    RawConnection sender(server.Port());
    ASSERT_TRUE(sender.Connected());
    ASSERT_TRUE(sender.Send(GetParam().Sent)); // and nothing more: the line, head or body never ends
    // Returns when the server closes. The wait is shorter than the 60 second time-outs, so a
    // server that relied on those would give an empty answer and fail the next check.
    const std::string answer = sender.Answer(std::chrono::seconds(20));
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), GetParam().StatusLine);
    // The string_view makes this a comparison of text; two plain char pointers would be compared
    // by address.
    const bool refused = std::string_view(GetParam().StatusLine) != "HTTP/1.1 200 OK";
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
    EXPECT_EQ(responded, refused ? 0 : 1) << "a cut request never reaches respond";
    // The client can see the end of the connection slightly before the server lowers its count,
    // hence the wait.
    EXPECT_TRUE(WaitFor([&] { return server.OpenConnections() == 0; })) << "closed after its answer";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackServerHeads,
    testing::Values(
        HeadCase{"ARequestLineThatNeverEnds", "GET /" + std::string(9000, 'a'), "HTTP/1.1 414 URI Too Long"},
        HeadCase{"AHeaderLineThatNeverEnds", "GET / HTTP/1.1\r\nX-Long: " + std::string(9000, 'b'),
                 "HTTP/1.1 431 Request Header Fields Too Large"},
        HeadCase{"AHeadOfManyShortHeaders", ManyShortHeaders(), "HTTP/1.1 431 Request Header Fields Too Large"},
        // Lines that end in a bare line feed do not end the head: they are header lines, and count as such.
        HeadCase{"AFloodOfBareLineFeeds", "GET / HTTP/1.1\r\n" + std::string(70'000, '\n'),
                 "HTTP/1.1 431 Request Header Fields Too Large"},
        HeadCase{"AHeadThatStopsArriving", "GET / HTTP/1.1\r\nHost: x\r\n", "HTTP/1.1 408 Request Timeout"},
        HeadCase{"ABodyThatStopsArriving", "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nabc",
                 "HTTP/1.1 408 Request Timeout"},
        HeadCase{"LinesWithinTheBoundsAreServed",
                 "GET /" + std::string(8000, 'a') + " HTTP/1.1\r\nX-Long: " + std::string(8000, 'b') +
                     "\r\nConnection: close\r\n\r\n",
                 "HTTP/1.1 200 OK"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LoopbackServerMethods, OptionsAndTraceReachRespond)
{
    std::vector<std::string> methods;
    std::mutex mutex;
    LoopbackServer server(
        [&](const httplib::Request& request, httplib::Response& response)
        {
            // The callback writes the list on a server thread and the test reads it at the end, so
            // both sides take the same mutex.
            std::lock_guard lock(mutex);
            methods.push_back(request.method);
            response.status = 405;
            response.set_header("Allow", "POST");
        });
    TestClient client(server, {});
    EXPECT_EQ(client.Status("OPTIONS", "/ccs"), 405);
    // 405 is what the callback sets, so getting it back, together with the recorded method names,
    // shows that the server didn't answer these methods itself.
    EXPECT_EQ(client.Status("TRACE", "/ccs"), 405);
    std::lock_guard lock(mutex);
    EXPECT_EQ(methods, (std::vector<std::string>{"OPTIONS", "TRACE"}));
}

struct ServerKind
{
    const char* Name;
    // Selects the constructor in Start and, through the certificate kept there, whether TestClient
    // uses TLS.
    bool Tls;
};

// Takes the parameter through WithParamInterface because LoopbackTest already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class LoopbackServerConnections : public LoopbackTest, public testing::WithParamInterface<ServerKind>
{
protected:
    // Returns null when the certificate could not be made, and a server may also come back
    // invalid, so callers check both before they use the port.
    std::unique_ptr<LoopbackServer> Start(LoopbackOptions options)
    {
        if (!GetParam().Tls)
            return std::make_unique<LoopbackServer>(LoopbackServer::Respond{}, options);
        auto made = LoopbackCertificate::Make(m_folder);
        if (!made.Certificate)
            return nullptr;
        // Held by the fixture because the certificate's files go when it is destroyed, and
        // CaFile() still has to name an existing file when a client connects later.
        m_certificate = std::move(made.Certificate);
        return std::make_unique<LoopbackServer>(m_certificate->CertFile(), m_certificate->KeyFile(),
                                                LoopbackServer::Respond{}, options);
    }
    [[nodiscard]] std::string CaFile() const { return m_certificate ? m_certificate->CertFile() : std::string(); }

    std::unique_ptr<LoopbackCertificate> m_certificate;
};

TEST_P(LoopbackServerConnections, ARequestIsAnsweredWhileManyIdleConnectionsAreOpen)
{
    // Time-outs far beyond the test: the answer cannot come from an idle connection being dropped.
    auto server = Start({.ReadTimeout = std::chrono::seconds(60),
                         .KeepAliveTimeout = std::chrono::seconds(60),
                         .RequestDeadline = std::chrono::seconds(60)});
    ASSERT_TRUE(server && server->IsValid());
    // With the client's own connection the server has to hold 81 at once, so the default
    // MaxConnections must allow at least that many.
    constexpr std::size_t kIdle = 80;
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (std::size_t i = 0; i < kIdle; ++i)
    {
        idle.push_back(std::make_unique<RawConnection>(server->Port()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    // A connect can succeed while the connection still waits in the system's queue. Only the
    // server's own count shows that it has taken all 80.
    ASSERT_TRUE(WaitFor([&] { return server->OpenConnections() == kIdle; })) << server->OpenConnections();

    TestClient client(*server, CaFile());
    EXPECT_EQ(client.Status("POST", "/telemetry", "batch"), 200);
    // At least, not exactly: the client's connection may or may not still be counted at this
    // moment.
    EXPECT_GE(server->OpenConnections(), kIdle) << "the idle connections are all still held";
    for (const auto& connection : idle)
        EXPECT_FALSE(connection->ClosedByServerWithin(std::chrono::milliseconds(0)));
    idle.clear(); // their server threads end when they close, before the server stops
}

TEST_P(LoopbackServerConnections, AnIdleConnectionIsDroppedAfterItsTimeOut)
{
    // The idle connection sends nothing. Under TLS that means it never starts its handshake, so
    // the time-outs must cover that stage as well.
    auto server = Start({.ReadTimeout = std::chrono::milliseconds(100), .KeepAliveTimeout = std::chrono::seconds(1)});
    ASSERT_TRUE(server && server->IsValid());
    RawConnection idle(server->Port());
    ASSERT_TRUE(idle.Connected());
    EXPECT_TRUE(idle.ClosedByServerWithin(std::chrono::seconds(20)));
    EXPECT_TRUE(WaitFor([&] { return server->OpenConnections() == 0; }));
}

TEST_P(LoopbackServerConnections, BeyondTheBoundAConnectionWaitsForAPlaceAndIsThenServed)
{
    auto server = Start({.MaxConnections = 4,
                         .ReadTimeout = std::chrono::milliseconds(100),
                         .KeepAliveTimeout = std::chrono::seconds(1)});
    ASSERT_TRUE(server && server->IsValid());
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 4; ++i)
        idle.push_back(std::make_unique<RawConnection>(server->Port()));
    ASSERT_TRUE(WaitFor([&] { return server->OpenConnections() == 4; }));
    // The fifth connection completes in the system's queue although the server accepts no more
    // than four, which is why Connected() is true while the count stays at 4.
    RawConnection waiting(server->Port());
    ASSERT_TRUE(waiting.Connected()) << "it waits in the backlog";
    EXPECT_EQ(server->OpenConnections(), 4u) << "no fifth is taken while four are open";

    TestClient client(*server, CaFile());
    // The client queues behind the four idle connections and the waiting one. It is served only
    // because the short time-outs free places well within its own 20 seconds.
    EXPECT_EQ(client.Status("GET", "/after"), 200) << "served once the idle ones are dropped";
    for (const auto& connection : idle)
        EXPECT_TRUE(connection->ClosedByServerWithin(std::chrono::seconds(20)));
}

TEST_P(LoopbackServerConnections, ARequestIsAnsweredOnceTheDeadlineCutsACrowdOfSlowSenders)
{
    // Read and kept-alive time-outs far beyond the test: only the deadline frees the places the senders hold.
    auto server = Start({.MaxConnections = 4,
                         .ReadTimeout = std::chrono::seconds(60),
                         .KeepAliveTimeout = std::chrono::seconds(60),
                         .RequestDeadline = std::chrono::milliseconds(300)});
    ASSERT_TRUE(server && server->IsValid());
    // A plain sender stops within its head; a TLS one within its handshake (it sends nothing).
    const std::string begun = GetParam().Tls ? "" : "GET /slow HTTP/1.1\r\nHost: x\r\n";
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 4; ++i)
    {
        slow.push_back(std::make_unique<RawConnection>(server->Port()));
        ASSERT_TRUE(slow.back()->Connected());
        // An empty text means nothing is to be sent, so Send is skipped for TLS.
        ASSERT_TRUE(begun.empty() || slow.back()->Send(begun));
    }
    ASSERT_TRUE(WaitFor([&] { return server->OpenConnections() == 4; }));

    TestClient client(*server, CaFile());
    EXPECT_EQ(client.Status("GET", "/after"), 200) << "served once the slow senders are cut";
    for (const auto& sender : slow)
    {
        const std::string answer = sender->Answer(std::chrono::seconds(20));
        // rfind from position 0 tests whether the answer starts with the text. A plain sender gets
        // the 408 before the cut; a TLS one never finished its handshake, so no HTTP answer can
        // reach it and the prefix must be absent.
        EXPECT_EQ(answer.rfind("HTTP/1.1 408 Request Timeout", 0) == 0, !GetParam().Tls) << answer;
    }
}

TEST_P(LoopbackServerConnections, LongHeadersAreRefusedAndTheConnectionsAfterThemServed)
{
    auto server = Start({});
    ASSERT_TRUE(server && server->IsValid());
    // The names differ, X-Filler-0 to X-Filler-1999, so the bound is met by distinct headers as
    // well as by the repeated ones in ManyShortHeaders.
    httplib::Headers many;
    for (int i = 0; i < 2000; ++i)
        many.emplace("X-Filler-" + std::to_string(i), std::string(30, 'v'));
    struct Case
    {
        const char* Name;
        std::string Path;
        httplib::Headers Headers;
        int Status;
    };
    // Unlike the raw cases, these requests are complete and also run over TLS. The acceptable one
    // comes last on the same server, so it also shows that three refusals leave the server
    // working.
    for (const auto& c : std::vector<Case>{
             {"a request line past the bound", "/" + std::string(9000, 'a'), {}, 414},
             {"a header line past the bound", "/", {{"X-Long", std::string(9000, 'b')}}, 431},
             {"a head of many short headers", "/", many, 431},
             {"lines within the bounds", "/" + std::string(8000, 'a'), {{"X-Long", std::string(8000, 'b')}}, 200}})
    {
        TestClient client(*server, CaFile());
        EXPECT_EQ(client.Status("GET", c.Path, {}, c.Headers), c.Status) << c.Name;
    }
}

// Runs every test of the fixture once over plain HTTP and once over TLS.
INSTANTIATE_TEST_SUITE_P(Kinds, LoopbackServerConnections,
                         testing::Values(ServerKind{"Plain", false}, ServerKind{"Tls", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine::Loopback
