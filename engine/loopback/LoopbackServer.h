#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, plain or TLS, run on its own thread and recording every request
// it receives. Every method and path goes to the one respond function, which runs on the server's threads. Serves
// the fake web side of the fake servers and the tests of the web clients.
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
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine::Loopback
{

struct RecordedRequest
{
    std::string Method;
    std::string Path;
    std::string Body;
    httplib::Headers Headers;

    [[nodiscard]] std::string Header(const std::string& name) const;
};

class LoopbackServer
{
public:
    using Respond = std::function<void(const httplib::Request&, httplib::Response&)>;
    // The longest request body read; a longer one is answered 413 without reaching respond.
    static constexpr std::size_t kMaxRequestBytes = 16 * 1024 * 1024;

    // A plain http server; respond fills the response for each request (200 and "ok" when not set).
    explicit LoopbackServer(Respond respond = {});
    // An https server with the given certificate and key (PEM files).
    LoopbackServer(const std::string& certFile, const std::string& keyFile, Respond respond = {});
    // Stops the loop and joins its thread: a respond function still running must return for this to end.
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when the server could not load its certificate or bind a port.
    [[nodiscard]] bool IsValid() const { return m_port > 0 && m_server->is_valid(); }
    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    [[nodiscard]] std::vector<RecordedRequest> Requests() const;

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server, Respond respond);

    Respond m_respond;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::atomic<bool> m_listenEnded{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

} // namespace Ruvadi::Engine::Loopback
