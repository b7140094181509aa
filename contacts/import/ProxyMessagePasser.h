#pragma once
// The contact import's transport to its Android object "com.corvanelabs.platform.addressbookimport.ManagedApi":
// Start makes the object and hands it a NativeMessageReceiver; sends go to its "receiveMessage" at once; the
// Android side answers on its own threads into a locked queue that FlushMessageQueue empties on the main thread,
// in arrival order. Without the engine's bridge or the class, sends are dropped with a logged line (two-way
// requests then time out in the proxy). Sends and flushes on the starting thread only (asserted); the receiver
// on any thread.

#include "platform/native/AtomicEvent.h"
#include "platform/native/INativeProxyMessagePasser.h"
#include "platform/native/InboundQueue.h"

#include <memory>
#include <optional>
#include <thread>

namespace Ruvadi::Engine
{
class AndroidBridge;
class IAndroidJavaObject;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport
{

class ProxyMessagePasser final : public NativeUtil::INativeProxyMessagePasser
{
public:
    static constexpr const char* AndroidClassName = "com.corvanelabs.platform.addressbookimport.ManagedApi";
    static constexpr const char* ReceiverInterfaceName = "com.corvanelabs.platform.nativeutil.NativeMessageReceiver";
    using Queue = NativeUtil::InboundQueue<NativeUtil::ProxyMessageInfo>;

    ProxyMessagePasser() = default;
    ProxyMessagePasser(const ProxyMessagePasser&) = delete;
    ProxyMessagePasser& operator=(const ProxyMessagePasser&) = delete;

    // Records this thread as the main thread, makes the Android object (none without a bridge) and starts it.
    void Start(Ruvadi::Engine::AndroidBridge* bridge);
    [[nodiscard]] bool IsStarted() const { return m_mainThreadId.has_value(); }
    [[nodiscard]] bool HasAndroidObject() const { return m_managedApi != nullptr; }

    std::int64_t AddReceivedMessageFromNative(Handler handler) override;
    void RemoveReceivedMessageFromNative(std::int64_t id) override;
    void SendMessageToNative(const NativeUtil::ProxyMessageInfo& info) override;
    // Raises ReceivedMessageFromNative with each queued message, oldest first, until the queue is empty. A handler
    // that throws loses only its own message (logged).
    void FlushMessageQueue();
    [[nodiscard]] std::size_t QueuedMessageCount() const { return m_nativeMessageQueue->Size(); }

private:
    class NativeMessageReceiver;
    [[nodiscard]] bool IsMainThread() const;

    NativeUtil::AtomicEvent<const NativeUtil::ProxyMessageInfo&> m_receivedMessageFromNative;
    std::shared_ptr<Queue> m_nativeMessageQueue = std::make_shared<Queue>();
    std::shared_ptr<Ruvadi::Engine::IAndroidJavaObject> m_managedApi;
    std::optional<std::thread::id> m_mainThreadId;
};

} // namespace Corvane::Platform::AddressBookImport
