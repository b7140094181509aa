#pragma once
// One service's end of the Android bridge, addressed on the Android side by its proxy id. It sends one-way
// requests, two-way requests whose one response completes a future, and serves requests of the Android side by
// name. Request ids count from 1 per proxy, shared by both kinds of send. A two-way request that gets no answer
// within its time-out fails with NativeRequestTimeoutException; a response that is not JSON for the expected
// record fails its request; disposing the proxy cancels what is still pending. Used only on the thread that made
// it (the main thread); the owner of a passer of its own calls ExpireTimedOutRequests each frame.
//
//     auto future = proxy.SendTwoWayNativeRequest<SecretRequest, SecretResponse>("getSecret", {key});
//     future.OnSucceeded([](const std::optional<SecretResponse>& r) { ... }).Dispose();

#include "platform/debugging/Assert.h"
#include "platform/native/INativeProxyMessagePasser.h"
#include "platform/native/JsonPayload.h"
#include "platform/native/NativeUtilLog.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_set>

namespace Corvane::Platform::NativeUtil
{

// A two-way request left unanswered past its time-out.
class NativeRequestTimeoutException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A response whose contents do not fit the expected record.
class NativeResponseFormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class NativeProxy
{
public:
    // Seconds on a monotonic clock; the time-outs are measured with it.
    using Clock = std::function<double()>;
    static constexpr double kDefaultRequestTimeoutSeconds = 30.0;

    NativeProxy(INativeProxyMessagePasser& messagePasser, Clock clock);
    NativeProxy(const NativeProxy&) = delete;
    NativeProxy& operator=(const NativeProxy&) = delete;
    ~NativeProxy();

    void SetRequestTimeout(double seconds) { m_requestTimeoutSeconds = seconds; }

    void SendOneWayNativeRequest(const std::string& requestName)
    {
        AssertUsable();
        Send(MessageModes::OneWayRequest, requestName, NextRequestId(), "");
    }
    template <typename TRequest> void SendOneWayNativeRequest(const std::string& requestName, const TRequest& request)
    {
        AssertUsable();
        Send(MessageModes::OneWayRequest, requestName, NextRequestId(), JsonPayload::Write(request));
    }

    template <typename TResponse>
    [[nodiscard]] Promises::Future<std::optional<TResponse>> SendTwoWayNativeRequest(const std::string& requestName)
    {
        AssertUsable();
        return SendTwoWayNativeRequestInternal<TResponse>(requestName, "");
    }
    template <typename TRequest, typename TResponse>
    [[nodiscard]] Promises::Future<std::optional<TResponse>> SendTwoWayNativeRequest(const std::string& requestName,
                                                                                     const TRequest& request)
    {
        AssertUsable();
        return SendTwoWayNativeRequestInternal<TResponse>(requestName, JsonPayload::Write(request));
    }

    // A name can be registered once; a second registration throws std::invalid_argument.
    template <typename TRequest>
    void RegisterOneWayManagedRequestHandler(const std::string& requestName,
                                             std::function<void(const std::optional<TRequest>&)> handler)
    {
        AssertUsable();
        AddHandler(requestName, false,
                   [requestName, handler = std::move(handler)](std::int32_t, const std::string& json)
                   {
                       if (auto request = ReadRequest<TRequest>(requestName, json))
                           handler(*request);
                   });
    }
    template <typename TResponse>
    void RegisterTwoWayManagedRequestHandler(const std::string& requestName,
                                             std::function<Promises::Future<TResponse>()> handler)
    {
        AssertUsable();
        AddHandler(requestName, true,
                   [this, requestName, handler = std::move(handler)](std::int32_t requestId, const std::string& json)
                   {
                       if (!json.empty())
                           NativeUtilLog::Warn(
                               "Expected empty request contents for request '{0}' but instead found: ({1} characters)",
                               requestName, json.size());
                       Answer(requestName, requestId, handler());
                   });
    }
    template <typename TRequest, typename TResponse>
    void RegisterTwoWayManagedRequestHandler(
        const std::string& requestName,
        std::function<Promises::Future<TResponse>(const std::optional<TRequest>&)> handler)
    {
        AssertUsable();
        AddHandler(requestName, true,
                   [this, requestName, handler = std::move(handler)](std::int32_t requestId, const std::string& json)
                   {
                       if (auto request = ReadRequest<TRequest>(requestName, json))
                           Answer(requestName, requestId, handler(*request));
                   });
    }
    void UnregisterManagedRequestHandler(const std::string& requestName);

    // Fails every two-way request whose time-out has passed (the manager calls this once per frame).
    void ExpireTimedOutRequests();
    [[nodiscard]] std::size_t PendingRequestCount() const { return m_promisesInProgress.size(); }

    void Dispose();
    [[nodiscard]] bool IsDisposed() const { return m_isDisposed; }

private:
    struct ManagedRequestHandlerInfo
    {
        std::function<void(std::int32_t requestId, const std::string& jsonStr)> Handler;
        bool ExpectsResponse = false;
    };
    struct PendingRequest
    {
        // Called once, after the entry has left the map.
        std::function<void(const std::string& jsonStr)> OnResponse;
        Promises::IPromise Promise;
        std::string RequestName;
        double Deadline = 0;
    };

    template <typename TResponse>
    Promises::Future<std::optional<TResponse>> SendTwoWayNativeRequestInternal(const std::string& requestName,
                                                                               std::string requestJson)
    {
        AssertThread();
        Promises::Future<std::optional<TResponse>> future;
        auto promise = Promises::Promise<std::optional<TResponse>>::Create(future);
        const bool added = m_promisesInProgress.insert(promise).second;
        Debugging::Assert::That(added);
        const auto requestId = NextRequestId();
        m_nativeResponseHandlers[requestId] = PendingRequest{
            [this, promise, requestId, requestName](const std::string& json) mutable
            {
                const bool removed = m_promisesInProgress.erase(promise) == 1;
                Debugging::Assert::That(removed);
                auto response = JsonPayload::Read<TResponse>(json);
                if (!response)
                {
                    NativeUtilLog::Warn("Response to request '{0}' (id {1}, {2} characters) was rejected: {3}",
                                        requestName, requestId, json.size(), response.Error().Message);
                    promise.CompleteFailed(Promises::MakeException<NativeResponseFormatException>(
                        "invalid response contents for request '" + requestName + "': " + response.Error().Message));
                    return;
                }
                promise.CompleteSucceeded(std::move(*response));
            },
            promise, requestName, m_clock() + m_requestTimeoutSeconds};
        Send(MessageModes::TwoWayRequest, requestName, requestId, std::move(requestJson));
        return future;
    }

    template <typename TRequest>
    static std::optional<std::optional<TRequest>> ReadRequest(const std::string& requestName, const std::string& json)
    {
        auto request = JsonPayload::Read<TRequest>(json);
        if (!request)
        {
            NativeUtilLog::Warn("Request '{0}' ({1} characters) was rejected: {2}", requestName, json.size(),
                                request.Error().Message);
            return std::nullopt;
        }
        return std::move(*request);
    }

    template <typename TResponse>
    void Answer(const std::string& requestName, std::int32_t requestId, Promises::Future<TResponse> future)
    {
        if (!future.IsValid())
            return;
        future
            .OnSucceeded(
                [this, requestName, requestId](const TResponse& value)
                {
                    AssertThread();
                    Send(MessageModes::Response, requestName, requestId, JsonPayload::Write(value));
                })
            .Dispose();
    }

    void OnReceivedMessageFromNative(const ProxyMessageInfo& message);
    void AddHandler(const std::string& requestName, bool expectsResponse,
                    std::function<void(std::int32_t, const std::string&)> handler);
    void Send(MessageModes mode, const std::string& requestName, std::int32_t requestId, std::string json);
    std::int32_t NextRequestId() { return ++m_nativeRequestCount; }
    void AssertThread() const { Debugging::Assert::That(std::this_thread::get_id() == m_unityMainThreadId); }
    void AssertUsable() const
    {
        Debugging::Assert::That(!m_isDisposed);
        AssertThread();
    }

    std::thread::id m_unityMainThreadId;
    std::map<std::string, ManagedRequestHandlerInfo, std::less<>> m_managedRequestHandlers;
    std::map<std::int32_t, PendingRequest> m_nativeResponseHandlers;
    std::unordered_set<Promises::IPromise, Promises::IPromiseHash> m_promisesInProgress;
    std::int32_t m_nativeRequestCount = 0;
    bool m_isDisposed = false;
    INativeProxyMessagePasser& m_messagePasser;
    Clock m_clock;
    double m_requestTimeoutSeconds = kDefaultRequestTimeoutSeconds;
    std::int64_t m_subscription = 0;
};

} // namespace Corvane::Platform::NativeUtil
