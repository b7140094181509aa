#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, run on its own thread for one test, recording every request
// it receives. Handlers run on the server's thread.

// The Debian build of cpp-httplib has TLS support; its header declares the TLS server only with this define.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine::Testing
{

struct RecordedRequest
{
    std::string Method;
    std::string Path;
    std::string Body;
    httplib::Headers Headers;

    [[nodiscard]] std::string Header(const std::string& name) const
    {
        const auto found = Headers.find(name);
        return found == Headers.end() ? std::string() : found->second;
    }
};

class LoopbackServer
{
public:
    // respond fills the response for each request (200 and "ok" when not set).
    explicit LoopbackServer(std::function<void(const httplib::Request&, httplib::Response&)> respond = {})
        : LoopbackServer(std::make_unique<httplib::Server>(), std::move(respond))
    {
    }
    // An https server with the given certificate and key (PEM files).
    LoopbackServer(const std::string& certFile, const std::string& keyFile,
                   std::function<void(const httplib::Request&, httplib::Response&)> respond = {})
        : LoopbackServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), std::move(respond))
    {
    }

private:
    LoopbackServer(std::unique_ptr<httplib::Server> server,
                   std::function<void(const httplib::Request&, httplib::Response&)> respond)
        : m_respond(std::move(respond)), m_serverOwner(std::move(server)), m_server(*m_serverOwner)
    {
        auto handler = [this](const httplib::Request& request, httplib::Response& response)
        {
            {
                std::lock_guard lock(m_mutex);
                m_requests.push_back({request.method, request.path, request.body, request.headers});
            }
            if (m_respond)
                m_respond(request, response);
            else
                response.set_content("ok", "text/plain");
        };
        m_server.Post(".*", handler);
        m_server.Get(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The socket already listens after the bind: connections made before the loop runs wait in its backlog.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only ends a loop that has started; wait for it so a short-lived server can always be stopped.
        while (!m_server.is_running())
            std::this_thread::yield();
    }

public:
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer()
    {
        m_server.stop();
        m_thread.join();
    }

    [[nodiscard]] bool IsValid() const { return m_server.is_valid(); }
    [[nodiscard]] int Port() const { return m_port; }
    [[nodiscard]] std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    [[nodiscard]] std::vector<RecordedRequest> Requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    std::function<void(const httplib::Request&, httplib::Response&)> m_respond;
    std::unique_ptr<httplib::Server> m_serverOwner;
    httplib::Server& m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
};

} // namespace Ruvadi::Engine::Testing
