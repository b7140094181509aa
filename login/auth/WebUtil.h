#pragma once
// An engine web request with a time limit, for the login libraries: sends a request the caller has built and
// reports how it ended; the caller reads the status and body from the request afterwards (WebRequest::Response).
// A request past its limit is aborted, so a late answer changes nothing; when the routine host dies with its scene
// the wait ends as timed out. Every request trusts the certificates of the login web settings (ILoginWebSettings)
// when the app installed them. The future never fails. Main thread only.
//
//     std::shared_ptr<WebRequest> request = WebRequest::Create("POST", url);
//     WebUtil::SendRequest(request, 90000).OnSucceeded([request](WebUtil::SendRequestResult result) { ... }).Dispose();

#include "platform/promises/Future.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
class WebRequest;
struct WebResponse;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Auth
{

class WebUtil
{
public:
    enum class SendRequestResult : std::int32_t
    {
        Success = 0,
        TimedOutError = 1,
        NetworkError = 2,
    };

    // The request is kept alive until the future completes.
    [[nodiscard]] static Promises::Future<SendRequestResult>
    SendRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request, std::int64_t webRequestTimeoutMillis);

    // The one per-frame wait behind SendRequest, for callers that map the ending to results of their own: onEnded
    // runs once on the main thread with the response when the transfer ended (any outcome), or with null when the
    // limit passed first or the routine host died (the request is then aborted). The request is kept alive until
    // onEnded has run.
    using EndedCallback = std::function<void(const Ruvadi::Engine::WebResponse* response)>;
    static void AwaitRequest(std::shared_ptr<Ruvadi::Engine::WebRequest> request, std::int64_t webRequestTimeoutMillis,
                             EndedCallback onEnded);
};

} // namespace Corvane::Platform::Auth
