#pragma once
// The settings download: one plain GET over HTTPS (no redirect followed, the engine's cap on the body) with the
// login libraries' time limit, waited for on the library's own runner (CoroutineUtil, kept over scene loads).
// Succeeds with the body of a 200 answer; fails on a connection error, on the time limit, on 401, on any other
// status and when the runner is destroyed first, with the messages below. Main thread only.

#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
struct WebResponse;
}

namespace Corvane::Platform::SharedLogin
{

class WebRequestService
{
public:
    static constexpr long HttpSuccess = 200;
    static constexpr long HttpUnauthorized = 401;
    static constexpr std::int64_t kTimeoutMillis = 30000;

    [[nodiscard]] static Promises::Future<std::string> SendWebRequest(const std::string& uri);
    // The response, or null when the time limit passed first.
    static void HandleWebRequestResponse(const std::string& uri, const Ruvadi::Engine::WebResponse* response,
                                         Promises::Promise<std::string>& promise);
};

} // namespace Corvane::Platform::SharedLogin
