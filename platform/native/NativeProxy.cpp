/*
 * Routes messages between one proxy and its message passer. Outgoing requests leave through Send;
 * incoming ones enter at OnReceivedMessageFromNative, which matches responses to pending requests
 * by id and requests to registered handlers by name. A pending two-way request is held in two
 * places, the response map by id and the set of promises in progress, and whoever takes the
 * promise out of the set completes it. Outside code runs only after the shared maps have been
 * updated, since it may call back into the proxy.
 */
#include "platform/native/NativeProxy.h"

#include "platform/promises/Exceptions.h"

#include <vector>

namespace Corvane::Platform::NativeUtil
{

using Debugging::Assert;

namespace
{

// Handlers and response callbacks are outside code run inside the per-frame delivery: a throw is logged and the
// delivery of the other messages goes on.
template <typename Call> void Guarded(std::string_view what, const std::string& requestName, Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        NativeUtilLog::Error("{0} for request '{1}' threw: {2}", what, requestName, Ruvadi::Core::ExceptionText(e));
    }
    catch (...)
    {
        NativeUtilLog::Error("{0} for request '{1}' threw an unknown exception", what, requestName);
    }
}

} // namespace

// Remembers the constructing thread, against which later calls are asserted. The passer is held by
// reference and must outlive the proxy, whose destructor still uses it.
NativeProxy::NativeProxy(INativeProxyMessagePasser& messagePasser, Clock clock)
    : m_unityMainThreadId(std::this_thread::get_id()), m_messagePasser(messagePasser), m_clock(std::move(clock))
{
    // Without a clock the time stands at 0, so a request with the default time-out gets deadline
    // 30 and never expires.
    if (!m_clock)
        m_clock = []
        {
            return 0.0;
        };
    m_subscription = m_messagePasser.AddReceivedMessageFromNative([this](const ProxyMessageInfo& m)
                                                                  { OnReceivedMessageFromNative(m); });
}

NativeProxy::~NativeProxy()
{
    // A proxy that goes away stops listening; one that is only disposed stays subscribed and drops what comes.
    m_messagePasser.RemoveReceivedMessageFromNative(m_subscription);
}

void NativeProxy::UnregisterManagedRequestHandler(const std::string& requestName)
{
    AssertUsable();
    // Exactly one entry must go; unregistering an unknown name fails the assertion.
    Assert::That(m_managedRequestHandlers.erase(requestName) == 1);
}

void NativeProxy::AddHandler(const std::string& requestName, bool expectsResponse,
                             std::function<void(std::int32_t, const std::string&)> handler)
{
    // One-way and two-way handlers share this map, so a name cannot have one of each.
    if (m_managedRequestHandlers.contains(requestName))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + requestName);
    m_managedRequestHandlers.emplace(requestName, ManagedRequestHandlerInfo{std::move(handler), expectsResponse});
}

// For a request the id is this proxy's own count; for a response it is the id the Android side
// sent, handed back so that it can match the answer.
void NativeProxy::Send(MessageModes mode, const std::string& requestName, std::int32_t requestId, std::string json)
{
    m_messagePasser.SendMessageToNative(ProxyMessageInfo(ToString(mode), requestName, requestId, std::move(json)));
}

void NativeProxy::ExpireTimedOutRequests()
{
    if (m_nativeResponseHandlers.empty())
        return;
    const double now = m_clock();
    // Expired entries are moved out first and failed in a second loop, because completing a
    // promise runs callbacks that may send new requests and so change the map during the walk.
    std::vector<std::pair<std::int32_t, PendingRequest>> expired;
    for (auto it = m_nativeResponseHandlers.begin(); it != m_nativeResponseHandlers.end();)
    {
        // A request sent at 100 s with a 30 s time-out has deadline 130 and expires in the first
        // call where the clock reads 130 or more. An answer that comes later finds no entry and is
        // only logged.
        if (it->second.Deadline <= now)
        {
            expired.emplace_back(it->first, std::move(it->second));
            it = m_nativeResponseHandlers.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto& entry : expired)
    {
        const auto requestId = entry.first;
        auto& pending = entry.second;
        // Dispose empties the set but leaves the response map alone, so entries of cancelled
        // requests also end here, without a second completion.
        if (m_promisesInProgress.erase(pending.Promise) == 0)
            continue; // already failed by Dispose
        NativeUtilLog::Warn("Native request '{0}' (id {1}) got no response within {2} s", pending.RequestName,
                            requestId, m_requestTimeoutSeconds);
        Guarded("Time-out handling", pending.RequestName,
                [&]
                {
                    pending.Promise.CompleteFailed(Promises::MakeException<NativeRequestTimeoutException>(
                        "native request '" + pending.RequestName + "' timed out"));
                });
    }
}

void NativeProxy::Dispose()
{
    Assert::That(!m_isDisposed);
    // Set before any promise is failed, so a cancellation callback that tries to send or register
    // meets the disposed assertion.
    m_isDisposed = true;
    if (!m_promisesInProgress.empty())
    {
        NativeUtilLog::Warn("Force cancelling {0} requests in progress", m_promisesInProgress.size());
        // The promises are copied and the set emptied before the first completion, so callbacks
        // cannot disturb the loop and find no request still counted as pending.
        const std::vector<Promises::IPromise> pending(m_promisesInProgress.begin(), m_promisesInProgress.end());
        m_promisesInProgress.clear();
        for (auto promise : pending)
            Guarded("Cancellation", "",
                    [&] { promise.CompleteFailed(Promises::MakeException<Promises::PromiseCancelledException>()); });
    }
    m_promisesInProgress.clear();
}

void NativeProxy::OnReceivedMessageFromNative(const ProxyMessageInfo& message)
{
    if (m_isDisposed)
    {
        NativeUtilLog::Warn("Received native message after NativeProxy has been disposed of.  Ignoring message.");
        return;
    }
    const auto mode = ParseMessageMode(message.MessageMode());
    if (!mode)
    {
        Assert::Fail("Received invalid value for message mode '{0}'.  Ignoring message", message.MessageMode());
        return;
    }
    switch (static_cast<MessageModes>(*mode))
    {
    case MessageModes::Response:
    {
        AssertThread();
        // Only the id decides the match; the request name in a response is not compared.
        const auto found = m_nativeResponseHandlers.find(message.RequestId());
        if (found == m_nativeResponseHandlers.end())
        {
            // The contents may carry secrets or tokens: only their length reaches the log.
            NativeUtilLog::Warn("Could not find native response handler for request!  Response contents: ({0} "
                                "characters)",
                                message.ContentsJson().size());
            return;
        }
        // Taken out of the map before it runs, so a duplicate response with the same id finds
        // nothing, and the handler is free to send further requests.
        auto pending = std::move(found->second);
        m_nativeResponseHandlers.erase(found);
        Guarded("Response handling", pending.RequestName, [&] { pending.OnResponse(message.ContentsJson()); });
        return;
    }
    case MessageModes::TwoWayRequest:
    case MessageModes::OneWayRequest:
    {
        AssertThread();
        const auto found = m_managedRequestHandlers.find(message.RequestName());
        if (found == m_managedRequestHandlers.end())
        {
            NativeUtilLog::Warn("Could not find managed request handler for request!  Request name: '{0}'.  Request "
                                "contents: ({1} characters)",
                                message.RequestName(), message.ContentsJson().size());
            return;
        }
        const bool twoWay = static_cast<MessageModes>(*mode) == MessageModes::TwoWayRequest;
        // Neither branch returns, so when Fail comes back the handler still runs. A one-way
        // handler sends no response, even to a two-way request.
        if (twoWay && !found->second.ExpectsResponse)
            Assert::Fail("Received two way managed request from native side but only one way managed request "
                         "handler found");
        else if (!twoWay && found->second.ExpectsResponse)
            Assert::Fail("Received one way managed request from native side but only two way managed request "
                         "handler found");
        // A copy: the handler may unregister itself.
        const auto handler = found->second.Handler;
        // The id is passed along because a two-way handler may answer later, when its future
        // succeeds.
        Guarded("Managed request handler", message.RequestName(),
                [&] { handler(message.RequestId(), message.ContentsJson()); });
        return;
    }
    // Reached by a value that parses as a mode but is none of the three handled above.
    default:
        Assert::Fail("Invalid message mode '{0}'", *mode);
        return;
    }
}

} // namespace Corvane::Platform::NativeUtil
