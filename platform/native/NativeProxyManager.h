#pragma once
// The shared transport of the Android bridge: one Android-side dispatcher
// ("com.corvanelabs.platform.nativeutil.ManagedProxyManager"), started at first use, to which each outgoing
// message is sent at once; the Android side answers on its own threads into a locked inbound queue, delivered on
// the main thread once per frame (not while the application is paused) to the proxy named by each message. The
// boot code makes one and installs it in the service locator; services call InitializeProxy once with their id.
//
//     auto& proxy = manager.InitializeProxy("cvx-client-secrets-manager");

#include "engine/AndroidBridge.h"
#include "engine/Runtime.h"
#include "platform/native/INativeProxyMessagePasser.h"
#include "platform/native/InboundQueue.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/UnityEventHooks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace Corvane::Platform::NativeUtil
{

class NativeProxyManager
{
public:
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.nativeutil.ManagedProxyManager";
    static constexpr const char* ReceiverInterfaceName =
        "com.corvanelabs.platform.nativeutil.CommonNativeMessageReceiver";
    static constexpr const char* HooksObjectName = "CorvaneNativeProxyManager";

    NativeProxyManager(Ruvadi::Engine::AndroidBridge& bridge, Ruvadi::Engine::Runtime& runtime);
    NativeProxyManager(const NativeProxyManager&) = delete;
    NativeProxyManager& operator=(const NativeProxyManager&) = delete;
    ~NativeProxyManager();

    // The proxy lives as long as the manager; its owner disposes it. A second call with the same id is reported
    // and throws std::invalid_argument; the first proxy stays.
    NativeProxy& InitializeProxy(const std::string& proxyId);
    void DisposeProxy(const std::string& proxyId);

    [[nodiscard]] std::size_t QueuedMessageCount() const;

private:
    // One message of the Android side with the proxy it is for.
    struct MessageInfoAndProxy
    {
        ProxyMessageInfo MessageInfo;
        std::string ProxyId;
    };
    using InboundQueue = NativeUtil::InboundQueue<MessageInfoAndProxy>;
    class CommonNativeMessageReceiver;
    class ProxyMessagePasserProxy;
    struct ProxyInfo
    {
        std::unique_ptr<ProxyMessagePasserProxy> MessagePasser;
        std::unique_ptr<NativeProxy> Proxy;
    };

    void LazyInitialize();
    void SendToAndroid(const std::string& proxyId, const ProxyMessageInfo& message);
    void OnUnityUpdate();
    void OnUnityHooksDestroyed();
    void OnUnityApplicationPaused(bool isPaused);
    void AssertMainThread() const;
    void Unhook();

    Ruvadi::Engine::AndroidBridge& m_bridge;
    Ruvadi::Engine::Runtime& m_runtime;
    std::shared_ptr<InboundQueue> m_nativeMessageQueue;
    std::map<std::string, ProxyInfo, std::less<>> m_proxies;
    // Proxies removed by DisposeProxy; kept alive because their owners still hold a reference.
    std::vector<ProxyInfo> m_removed;
    bool m_hasStartedNative = false;
    bool m_unityIsPaused = false;
    std::weak_ptr<UnityEventHooks> m_unityHooks;
    std::int64_t m_updatedSubscription = 0;
    std::int64_t m_destroyedSubscription = 0;
    std::int64_t m_pausedSubscription = 0;
    std::optional<std::thread::id> m_unityMainThreadId;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_androidObj;
};

} // namespace Corvane::Platform::NativeUtil
