#pragma once
// The HTTP transport of the pre-login path: the telemetry POST and the settings GET of the analytics gateway, with
// their retries. Both complete through a callback, once, on the worker that ran the last attempt (a pool thread in
// a run, the caller's thread with the tests' inline executor); never on the caller's stack once a wait began. A
// stop requested on an exchange's cancelToken (any thread) ends it as Cancelled: an attempt in flight is aborted,
// a wait between attempts is stopped, and no further attempt is made.

#include "core/Result.h"
#include "core/TypeName.h"
#include "protocol/runtime/ParseResult.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPreLoginRpcManager
{
public:
    // The answer body, or why the exchange failed after its retries.
    using Completion = std::function<void(Ruvadi::Core::Result<std::string> body)>;
    // Checks an answer body of a 2xx answer: the reason it is unusable, or none. A body that fails it fails its
    // attempt like a transport error.
    using BodyCheck = std::function<std::optional<std::string>(std::string_view body)>;

    virtual ~IPreLoginRpcManager() = default;

    // POSTs the encoded request with retries.
    virtual void SendAsync(std::string requestBytes, BodyCheck check, std::stop_token cancelToken, Completion done) = 0;
    // GETs the settings with retries.
    virtual void Get(std::stop_token cancelToken, Completion done) = 0;
    // The settings GET that nothing calls off.
    void Get(Completion done) { Get(std::stop_token(), std::move(done)); }

    // The check of an answer that must parse as T (an empty body is an empty T).
    template <typename T> [[nodiscard]] static BodyCheck AnswerCheck()
    {
        return [](std::string_view body) -> std::optional<std::string>
        {
            const auto parsed = T::ParseFrom(body);
            if (parsed)
                return std::nullopt;
            return "the answer body is not a " + std::string(Ruvadi::Core::TypeName<T>()) + ": " +
                   std::string(Ruvadi::Protocol::DescribeParseError(parsed.Error()));
        };
    }

    // The POST of a request message, whose answer must parse as T.
    template <typename T, typename Request>
    void SendAsync(const Request& request, std::function<void(Ruvadi::Core::Result<T>)> done)
    {
        SendAsync<T>(request, std::stop_token(), std::move(done));
    }
    template <typename T, typename Request>
    void SendAsync(const Request& request, std::stop_token cancelToken,
                   std::function<void(Ruvadi::Core::Result<T>)> done)
    {
        SendAsync(request.ToByteArray(), AnswerCheck<T>(), std::move(cancelToken),
                  [done = std::move(done)](Ruvadi::Core::Result<std::string> body)
                  {
                      if (!body)
                          return done(Ruvadi::Core::Result<T>::Fail(body.Error().Code, body.Error().Message));
                      auto parsed = T::ParseFrom(std::string_view(*body));
                      done(Ruvadi::Core::Result<T>::Ok(std::move(*parsed)));
                  });
    }
};

} // namespace Corvane::Platform::Analytics::Telemetry
