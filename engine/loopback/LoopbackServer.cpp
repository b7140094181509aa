#include "engine/loopback/LoopbackServer.h"

namespace Ruvadi::Engine::Loopback
{

std::string RecordedRequest::Header(const std::string& name) const
{
    const auto found = Headers.find(name);
    return found == Headers.end() ? std::string() : found->second;
}

LoopbackServer::LoopbackServer(Respond respond)
    : LoopbackServer(std::make_unique<httplib::Server>(), std::move(respond))
{
}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile, Respond respond)
    : LoopbackServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), std::move(respond))
{
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, Respond respond)
    : m_respond(std::move(respond)), m_server(std::move(server))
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
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Patch(".*", handler);
    m_server->Delete(".*", handler);
    // Bodies from clients are read whole: a bound keeps a runaway one from growing without end.
    m_server->set_payload_max_length(kMaxRequestBytes);
    if (!m_server->is_valid())
        return; // a TLS server whose certificate did not load: no thread, IsValid() is false
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return;
    // The socket already listens after the bind: connections made before the loop runs wait in its backlog.
    m_thread = std::thread(
        [this]
        {
            m_server->listen_after_bind();
            m_listenEnded = true;
        });
    // stop() only ends a loop that has started; wait for it so a short-lived server can always be stopped (a loop
    // that could not start ends at once, and is not waited for).
    while (!m_server->is_running() && !m_listenEnded)
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer()
{
    if (m_thread.joinable())
    {
        m_server->stop();
        m_thread.join();
    }
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace Ruvadi::Engine::Loopback
