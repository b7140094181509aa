/*
 * Connects the proxies to one Android object and to the engine's frame events. Incoming calls may
 * arrive on any thread, so they are only queued; OnUnityUpdate drains the queue on the main thread
 * and hands each message to the passer of its proxy id. Outgoing messages go straight from the
 * passer to the Android object. Setup is lazy: InitializeProxy and DisposeProxy both begin with
 * LazyInitialize, which starts the Android side once and makes the hooks object again if it has
 * gone.
 */
#include "platform/native/NativeProxyManager.h"

#include "platform/debugging/Assert.h"
#include "platform/debugging/Log.h"

namespace Corvane::Platform::NativeUtil
{

using Debugging::Assert;
using Debugging::Log;
using Ruvadi::Engine::AndroidArgs;
using Ruvadi::Engine::ArgAt;

// The system's side of the Android interface: called on any Android thread, it only enqueues.
class NativeProxyManager::CommonNativeMessageReceiver final : public Ruvadi::Engine::AndroidJavaProxy
{
public:
    // Shares ownership of the queue and knows nothing of the manager, so a call that arrives after
    // the manager is gone still has a valid queue to push to.
    explicit CommonNativeMessageReceiver(std::shared_ptr<InboundQueue> queue)
        : AndroidJavaProxy(ReceiverInterfaceName), m_queue(std::move(queue))
    {
    }
    void Invoke(std::string_view method, const AndroidArgs& args) override
    {
        const auto* proxyId = ArgAt<std::string>(args, 0);
        const auto* mode = ArgAt<std::string>(args, 1);
        const auto* name = ArgAt<std::string>(args, 2);
        const auto* id = ArgAt<std::int32_t>(args, 3);
        const auto* json = ArgAt<std::string>(args, 4);
        // A call with another method name, or with an argument for which ArgAt gave null, is
        // dropped without a log line. The null tests must come before the dereferences below.
        if (method != "ReceiveNativeMessage" || !proxyId || !mode || !name || !id || !json)
            return;
        m_queue->Push({ProxyMessageInfo(*mode, *name, *id, *json), *proxyId});
    }

private:
    std::shared_ptr<InboundQueue> m_queue;
};

// The manager's end of one proxy: adds the proxy id to what goes out and raises an event for what
// comes in. It refers back to the manager, which owns it.
class NativeProxyManager::ProxyMessagePasserProxy final : public INativeProxyMessagePasser
{
public:
    ProxyMessagePasserProxy(std::string proxyId, NativeProxyManager& manager)
        : m_proxyId(std::move(proxyId)), m_manager(manager)
    {
    }
    std::int64_t AddReceivedMessageFromNative(Handler handler) override
    {
        return m_receivedMessageFromNative.Subscribe(std::move(handler));
    }
    void RemoveReceivedMessageFromNative(std::int64_t id) override { m_receivedMessageFromNative.Unsubscribe(id); }
    void SendMessageToNative(const ProxyMessageInfo& message) override { m_manager.SendToAndroid(m_proxyId, message); }
    void TriggerReceivedMessageFromNativeEvent(const ProxyMessageInfo& info)
    {
        m_receivedMessageFromNative.Raise(info);
    }

private:
    std::string m_proxyId;
    NativeProxyManager& m_manager;
    AtomicEvent<const ProxyMessageInfo&> m_receivedMessageFromNative;
};

// Starts nothing and records no thread; both wait for LazyInitialize.
NativeProxyManager::NativeProxyManager(Ruvadi::Engine::AndroidBridge& bridge, Ruvadi::Engine::Runtime& runtime)
    : m_bridge(bridge), m_runtime(runtime), m_nativeMessageQueue(std::make_shared<InboundQueue>())
{
}

NativeProxyManager::~NativeProxyManager()
{
    // The hooks' callbacks capture this manager, so they must be unsubscribed before it goes.
    Unhook();
}

std::size_t NativeProxyManager::QueuedMessageCount() const
{
    return m_nativeMessageQueue->Size();
}

// Fails before the first LazyInitialize too, as an unset id equals no thread.
void NativeProxyManager::AssertMainThread() const
{
    Assert::That(m_unityMainThreadId == std::this_thread::get_id());
}

void NativeProxyManager::LazyInitialize()
{
    // The first caller's thread becomes the main thread for good, so the first call must come from
    // there.
    if (!m_unityMainThreadId)
        m_unityMainThreadId = std::this_thread::get_id();
    if (!m_hasStartedNative)
    {
        // Set before the attempt, so a missing Android class is reported once and not tried again;
        // SendToAndroid then drops each message.
        m_hasStartedNative = true;
        Log::Verbose("[NativeProxyManager] Starting native side...");
        m_androidObj = m_bridge.NewObject(AndroidClassName);
        if (m_androidObj)
            m_androidObj->Call("start", {std::make_shared<CommonNativeMessageReceiver>(m_nativeMessageQueue)});
        else
            Log::Error("[NativeProxyManager] Android class '{0}' is not available; messages to the native side are "
                       "dropped",
                       AndroidClassName);
    }
    // The runtime owns the hooks and the manager keeps only a weak pointer. Once it has expired, a
    // new object is made and subscribed, while existing proxies stay registered.
    if (m_unityHooks.expired())
    {
        Log::Verbose("[NativeProxyManager] Could not find existing unity hooks object.  Creating new one...");
        auto& object = m_runtime.CreateObject(HooksObjectName);
        m_runtime.DontDestroyOnLoad(object);
        object.AddComponent<UnityEventHooks>();
        const auto hooks = object.GetComponentShared<UnityEventHooks>();
        m_updatedSubscription = hooks->Updated.Subscribe([this] { OnUnityUpdate(); });
        m_destroyedSubscription = hooks->OnDestroyed.Subscribe([this] { OnUnityHooksDestroyed(); });
        m_pausedSubscription =
            hooks->OnApplicationPaused.Subscribe([this](bool paused) { OnUnityApplicationPaused(paused); });
        m_unityHooks = hooks;
        // New hooks start as running. A pause flag left over from the old object would otherwise
        // hold back delivery until the next pause event.
        m_unityIsPaused = false;
        Assert::That(!m_unityHooks.expired());
    }
}

NativeProxy& NativeProxyManager::InitializeProxy(const std::string& proxyId)
{
    // Must precede the thread assertion, because it sets the id being compared.
    LazyInitialize();
    AssertMainThread();
    if (m_proxies.contains(proxyId))
    {
        Assert::Fail("Attempted to initialize proxy '{0}' multiple times", proxyId);
        throw std::invalid_argument("An item with the same key has already been added. Key: " + proxyId);
    }
    ProxyInfo info;
    // The passer comes first, since the NativeProxy constructor subscribes to it.
    info.MessagePasser = std::make_unique<ProxyMessagePasserProxy>(proxyId, *this);
    const auto* clock = &m_runtime.Clock();
    info.Proxy = std::make_unique<NativeProxy>(*info.MessagePasser, [clock] { return clock->MonotonicSeconds(); });
    // The proxy lives on the heap behind a unique_ptr, so this reference stays valid when info is
    // moved into the map and later into m_removed.
    auto& proxy = *info.Proxy;
    m_proxies.emplace(proxyId, std::move(info));
    return proxy;
}

void NativeProxyManager::DisposeProxy(const std::string& proxyId)
{
    LazyInitialize();
    AssertMainThread();
    const auto found = m_proxies.find(proxyId);
    if (found == m_proxies.end())
    {
        Assert::Fail("Attempted to remove proxy with ID '{0}' that does not exist", proxyId);
        return;
    }
    // The entry is parked, not destroyed, and the proxy's own Dispose is not called. References
    // from InitializeProxy stay valid, and a handler may remove its own proxy while its passer is
    // still raising the event. The id becomes free for a new proxy.
    m_removed.push_back(std::move(found->second));
    m_proxies.erase(found);
}

void NativeProxyManager::SendToAndroid(const std::string& proxyId, const ProxyMessageInfo& message)
{
    if (!m_androidObj)
        return;
    m_androidObj->Call("receiveMessage", {proxyId, message.MessageMode(), message.RequestName(), message.RequestId(),
                                          message.ContentsJson()});
}

void NativeProxyManager::OnUnityUpdate()
{
    AssertMainThread();
    if (m_unityIsPaused)
        return;
    // Runs until the queue is empty, so messages pushed during the loop are delivered in the same
    // frame. The proxy is looked up anew for each one, because a handler may add or remove
    // proxies.
    while (auto next = m_nativeMessageQueue->Pop())
    {
        const auto found = m_proxies.find(next->ProxyId);
        if (found == m_proxies.end())
        {
            Log::ErrorToChannel(NativeUtilConstants::LogChannelName,
                                "[NativeProxyManager] Received native message but could not find associated handler.  "
                                "Proxy '{0}', request '{1}', mode '{2}'",
                                next->ProxyId, next->MessageInfo.RequestName(), next->MessageInfo.MessageMode());
            continue;
        }
        found->second.MessagePasser->TriggerReceivedMessageFromNativeEvent(next->MessageInfo);
    }
    // Comes after the delivery, so an answer already queued wins over its time-out: with deadline
    // 130 and a frame at 130.1, the request still succeeds.
    for (auto& [id, info] : m_proxies)
        info.Proxy->ExpireTimedOutRequests();
}

void NativeProxyManager::OnUnityHooksDestroyed()
{
    AssertMainThread();
    // Both conditions hold once Unhook has run, so there is nothing left to undo or report.
    if (m_unityHooks.expired() && m_updatedSubscription == 0)
        return;
    Unhook();
    Log::Warn("[NativeProxyManager] Internal unity hooks object was unexpectedly destroyed.  This is recoverable the "
              "next time NativeProxyManager is called, but should ideally never happen in practice");
}

void NativeProxyManager::Unhook()
{
    // The lock fails when the hooks are already destroyed; their events are then gone and need no
    // unsubscribing. A repeated call is harmless, as the pointer has been reset.
    if (const auto hooks = m_unityHooks.lock())
    {
        hooks->Updated.Unsubscribe(m_updatedSubscription);
        hooks->OnDestroyed.Unsubscribe(m_destroyedSubscription);
        hooks->OnApplicationPaused.Unsubscribe(m_pausedSubscription);
    }
    m_updatedSubscription = 0;
    m_unityHooks.reset();
}

void NativeProxyManager::OnUnityApplicationPaused(bool isPaused)
{
    AssertMainThread();
    // While this is set, OnUnityUpdate returns early: messages stay queued and no request expires.
    // The first update after resuming delivers the waiting messages before it checks deadlines.
    m_unityIsPaused = isPaused;
}

} // namespace Corvane::Platform::NativeUtil
