#pragma once
// A test's own respond function that keeps a whole copy of each request it is given (method, path, headers, body),
// then answers as the wrapped function does. The server keeps no body of its own; a test that must read what a
// client sent wraps its respond function in one of these. Test-only: nothing bounds what it keeps.
//
//     RequestCapture capture;
//     LoopbackServer server(cert, key, capture.Around([](auto&, httplib::Response& r) { r.status = 201; }));
//     ...
//     EXPECT_EQ(capture.Requests().at(0).Body, "expected");

#include "engine/loopback/LoopbackServer.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine::Loopback
{

struct CapturedRequest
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

class RequestCapture
{
public:
    // Copies each request, then answers with respond (200 and "ok" when there is none). The function it returns
    // may outlive the capture.
    [[nodiscard]] LoopbackServer::Respond Around(LoopbackServer::Respond respond = {}) const
    {
        return [state = m_state, respond = std::move(respond)](const httplib::Request& request,
                                                               httplib::Response& response)
        {
            {
                std::lock_guard lock(state->Mutex);
                state->Requests.push_back({request.method, request.path, request.body, request.headers});
            }
            if (respond)
                respond(request, response);
            else
                response.set_content("ok", "text/plain");
        };
    }

    [[nodiscard]] std::vector<CapturedRequest> Requests() const
    {
        std::lock_guard lock(m_state->Mutex);
        return m_state->Requests;
    }

private:
    struct State
    {
        std::mutex Mutex;
        std::vector<CapturedRequest> Requests;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Ruvadi::Engine::Loopback
