#pragma once
// The shared login's own connection to Android: sends each message to the token store's Android object
// ("com.corvanelabs.platform.sharedlogin.ManagedApi", method "receiveMessage") and takes the store's messages on
// the receiver it handed to "start". The Android thread only enqueues into the bridge's inbound queue;
// FlushMessageQueue raises ReceivedMessageFromNative for each queued message in arrival order on the main thread.

#include "platform/native/AtomicEvent.h"
#include "platform/native/INativeProxyMessagePasser.h"
#include "platform/native/InboundQueue.h"

#include <memory>
#include <thread>

namespace Ruvadi::Engine
{
class AndroidBridge;
class IAndroidJavaObject;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::SharedLogin
{

class AndroidProxyMessagePasser final : public NativeUtil::INativeProxyMessagePasser
{
public:
    static constexpr const char* ManagedApiClassName = "com.corvanelabs.platform.sharedlogin.ManagedApi";
    static constexpr const char* ReceiverInterfaceName = "com.corvanelabs.platform.nativeutil.NativeMessageReceiver";
    using MessageQueue = NativeUtil::InboundQueue<NativeUtil::ProxyMessageInfo>;

    AndroidProxyMessagePasser();
    AndroidProxyMessagePasser(const AndroidProxyMessagePasser&) = delete;
    AndroidProxyMessagePasser& operator=(const AndroidProxyMessagePasser&) = delete;

    // Takes the calling thread as the main thread. Without the Android class the passer sends nothing (reported).
    void Start(Ruvadi::Engine::AndroidBridge& bridge);

    std::int64_t AddReceivedMessageFromNative(Handler handler) override;
    void RemoveReceivedMessageFromNative(std::int64_t id) override;
    void SendMessageToNative(const NativeUtil::ProxyMessageInfo& message) override;
    void FlushMessageQueue();

    [[nodiscard]] std::size_t QueuedMessageCount() const { return m_nativeMessageQueue->Size(); }

private:
    class Receiver;

    void AssertMainThread() const;

    NativeUtil::AtomicEvent<const NativeUtil::ProxyMessageInfo&> m_receivedMessageFromNative;
    // Shared with the receiver, which the Android side may hold past the passer.
    std::shared_ptr<MessageQueue> m_nativeMessageQueue;
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_managedApi;
    std::thread::id m_mainThreadId;
};

} // namespace Corvane::Platform::SharedLogin
