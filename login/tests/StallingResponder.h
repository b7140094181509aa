#pragma once
// A loopback server's handler that holds every request until the responder goes, then answers it: a service that
// stalls past the client's limit. Declare it after the server, so it lets the held requests go before the server
// stops. Test-only.
//
//     LoopbackServer server(cert, key, stall.Handler());   // with StallingResponder stall{"late", "text/plain"};

#include "engine/loopback/LoopbackServer.h"

#include <functional>
#include <future>
#include <string>
#include <utility>

namespace Corvane::Platform::Auth::Testing
{

class StallingResponder
{
public:
    StallingResponder(std::string body, std::string contentType)
        : m_body(std::move(body)), m_contentType(std::move(contentType))
    {
    }
    StallingResponder(const StallingResponder&) = delete;
    StallingResponder& operator=(const StallingResponder&) = delete;
    ~StallingResponder() { m_release.set_value(); }

    [[nodiscard]] std::function<void(const httplib::Request&, httplib::Response&)> Handler() const
    {
        return [released = m_released, body = m_body, type = m_contentType](const httplib::Request&,
                                                                            httplib::Response& response)
        {
            released.wait();
            response.set_content(body, type);
        };
    }

private:
    std::string m_body;
    std::string m_contentType;
    std::promise<void> m_release;
    std::shared_future<void> m_released = m_release.get_future().share();
};

} // namespace Corvane::Platform::Auth::Testing
