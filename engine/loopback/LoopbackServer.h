#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, plain or TLS, run on its own thread. Every method and path goes
// to the one respond function, which runs on the server's connection threads. Serves the fake web side of the fake
// servers and the tests of the web clients. Any local process can reach the port, so the server bounds what one can
// hold: the lines and the body it reads, the time an idle or slow connection keeps a thread, and the connections
// served at once. Its connections read their sockets themselves (BoundedConnection), so the line bounds hold before
// cpp-httplib reads a whole line.
// It keeps no request unless asked (Options::RecordedRequests), and then only the method, path and body size.
//
//     LoopbackServer server(certificate.CertFile(), certificate.KeyFile(),
//                           [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
//     Send("https://" + server.HostAndPort() + "/path");

// The Debian build of cpp-httplib has TLS support; its header declares the TLS server only with this define (the
// library's target sets it too, so every user sees the same declarations).
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine::Loopback
{

// What the server keeps of a request when asked to: never its body or headers.
struct RecordedRequest
{
    std::string Method;
    std::string Path;
    std::size_t BodyBytes = 0;
};

// The bounds and time-outs of a LoopbackServer; tests may make the time-outs short.
struct LoopbackOptions
{
    // The longest request body read; a longer one is answered 413 without reaching respond, and is not kept. The
    // largest body a real caller sends is a pre-login telemetry batch, which its store caps at 4 MiB
    // (PreLoginTelemetryStorage::kMaxFileBytes): twice that leaves room for the envelope and then some.
    static constexpr std::size_t kMaxRequestBytes = 8 * 1024 * 1024;
    // Connections served at once, each on its own thread (started when needed). Beyond them the server stops
    // accepting until one ends, so waiting connections stay in the kernel's backlog and hold no thread or body.
    static constexpr std::size_t kMaxConnections = 128;
    // Bodies up to this size are read without asking; a larger one first takes its announced length from a budget
    // shared by the server's connections, so the connections together never hold more than the budget (and the
    // small bodies) however many send at once. One the budget cannot take is answered 503 unread.
    static constexpr std::size_t kSmallBodyBytes = 64 * 1024;
    static constexpr std::size_t kMaxBufferedBodyBytes = 4 * kMaxRequestBytes;
    // The longest wait for the next bytes of a request, and for each step of a TLS handshake.
    static constexpr std::chrono::milliseconds kReadTimeout{3000};
    static constexpr std::chrono::milliseconds kWriteTimeout{5000};
    // How long a connection may stay open without a request: after connecting (or its handshake) and between the
    // requests of a kept-alive connection. cpp-httplib counts it in whole seconds.
    static constexpr std::chrono::seconds kKeepAliveTimeout{2};
    static constexpr std::size_t kKeepAliveMaxRequests = 5;
    // The longest request line (method, target, version and its line end) and header line: a longer one is
    // answered 414 (the request line) or 431, and the connection closed, as soon as the byte past the bound
    // arrives, so a line that never ends holds no more than this. The request line's is cpp-httplib's own 414
    // bound, so no line within it is answered otherwise than before.
    static constexpr std::size_t kMaxRequestLineBytes = 8192;
    static constexpr std::size_t kMaxHeaderLineBytes = 8192;
    // A request's whole head (its request line and header lines), so that many short headers are bounded too: 431.
    static constexpr std::size_t kMaxHeadBytes = 64 * 1024;
    // How long one request may take to arrive, head and body, from its first byte (and a TLS handshake, from the
    // connection's start): a slow sender that keeps within each read's time-out is answered 408 and closed at
    // this deadline, so a crowd of them cannot hold every connection's place for long. The largest body a real
    // caller sends arrives over the loopback in milliseconds.
    static constexpr std::chrono::milliseconds kRequestDeadline{10000};

    std::size_t MaxRequestBytes = kMaxRequestBytes;
    std::size_t MaxConnections = kMaxConnections;
    std::size_t MaxBufferedBodyBytes = kMaxBufferedBodyBytes;
    std::chrono::milliseconds ReadTimeout = kReadTimeout;
    std::chrono::milliseconds WriteTimeout = kWriteTimeout;
    std::chrono::seconds KeepAliveTimeout = kKeepAliveTimeout;
    std::size_t MaxRequestLineBytes = kMaxRequestLineBytes;
    std::size_t MaxHeaderLineBytes = kMaxHeaderLineBytes;
    std::size_t MaxHeadBytes = kMaxHeadBytes;
    std::chrono::milliseconds RequestDeadline = kRequestDeadline;
    // When above 0, the method, path and body size of the last this many requests that reached respond are kept
    // (Requests()). Tests ask for it; a test that needs a body or a header reads it in its own respond function.
    std::size_t RecordedRequests = 0;
};

class BodyBudget;
class ConnectionPool;

class LoopbackServer
{
public:
    using Respond = std::function<void(const httplib::Request&, httplib::Response&)>;

    using Options = LoopbackOptions;

    // A plain http server; respond fills the response for each request (200 and "ok" when not set).
    explicit LoopbackServer(Respond respond = {}, Options options = {});
    // An https server with the given certificate and key (PEM files).
    LoopbackServer(const std::string& certFile, const std::string& keyFile, Respond respond = {}, Options options = {});
    // Stops the loop and joins its threads: a respond function still running must return for this to end.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when the server could not load its certificate or bind a port.
    [[nodiscard]] bool IsValid() const { return m_port > 0 && m_server->is_valid(); }
    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    // The recorded requests, oldest first: at most Options::RecordedRequests, none unless asked.
    [[nodiscard]] std::vector<RecordedRequest> Requests() const;
    // Connections accepted and not yet closed, each on a thread of its own (those waiting in the backlog are not).
    [[nodiscard]] std::size_t OpenConnections() const;
    // Bytes of the budget that bodies being read hold now.
    [[nodiscard]] std::size_t BufferedBodyBytes() const;

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server, Respond respond, Options options);
    void Record(const httplib::Request& request);

    Respond m_respond;
    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::shared_ptr<BodyBudget> m_bodies;
    std::shared_ptr<ConnectionPool> m_pool;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::deque<RecordedRequest> m_requests;
};

} // namespace Ruvadi::Engine::Loopback
