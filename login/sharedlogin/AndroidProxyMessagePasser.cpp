#include "login/sharedlogin/AndroidProxyMessagePasser.h"

#include "engine/AndroidBridge.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "platform/debugging/Assert.h"
#include "platform/debugging/Log.h"

#include <string>
#include <utility>

namespace Corvane::Platform::SharedLogin
{

using Ruvadi::Engine::AndroidArgs;
using Ruvadi::Engine::ArgAt;

// The Android side calls ReceiveNativeMessage on a thread of its own: only the queue is touched there.
class AndroidProxyMessagePasser::Receiver final : public Ruvadi::Engine::AndroidJavaProxy
{
public:
    explicit Receiver(std::shared_ptr<MessageQueue> queue)
        : AndroidJavaProxy(ReceiverInterfaceName), m_queue(std::move(queue))
    {
    }
    void Invoke(std::string_view method, const AndroidArgs& args) override
    {
        const auto* mode = ArgAt<std::string>(args, 0);
        const auto* name = ArgAt<std::string>(args, 1);
        const auto* id = ArgAt<std::int32_t>(args, 2);
        const auto* json = ArgAt<std::string>(args, 3);
        if (method != "ReceiveNativeMessage" || !mode || !name || !id || !json)
            return;
        m_queue->Push(NativeUtil::ProxyMessageInfo(*mode, *name, *id, *json));
    }

private:
    std::shared_ptr<MessageQueue> m_queue;
};

AndroidProxyMessagePasser::AndroidProxyMessagePasser()
    : m_nativeMessageQueue(std::make_shared<MessageQueue>()), m_mainThreadId(std::this_thread::get_id())
{
    // Raising never meets an empty list.
    (void)m_receivedMessageFromNative.Subscribe([](const NativeUtil::ProxyMessageInfo&) {});
}

void AndroidProxyMessagePasser::Start(Ruvadi::Engine::AndroidBridge& bridge)
{
    m_mainThreadId = std::this_thread::get_id();
    const auto activity = bridge.CurrentActivity();
    m_managedApi = bridge.NewObject(ManagedApiClassName);
    if (!m_managedApi)
    {
        SharedLoginLog::Error("The Android class {0} is not available; shared login requests stay unanswered",
                              ManagedApiClassName);
        return;
    }
    (void)m_managedApi->Call("start", {std::make_shared<Receiver>(m_nativeMessageQueue), activity});
    Debugging::Log::Verbose("Started Android ProxyMessagePasser.  Now waiting for message requests.");
}

std::int64_t AndroidProxyMessagePasser::AddReceivedMessageFromNative(Handler handler)
{
    return m_receivedMessageFromNative.Subscribe(std::move(handler));
}

void AndroidProxyMessagePasser::RemoveReceivedMessageFromNative(std::int64_t id)
{
    m_receivedMessageFromNative.Unsubscribe(id);
}

void AndroidProxyMessagePasser::SendMessageToNative(const NativeUtil::ProxyMessageInfo& message)
{
    AssertMainThread();
    if (!m_managedApi)
        return;
    (void)m_managedApi->Call(
        "receiveMessage", {message.MessageMode(), message.RequestName(), message.RequestId(), message.ContentsJson()});
}

void AndroidProxyMessagePasser::FlushMessageQueue()
{
    AssertMainThread();
    while (auto message = m_nativeMessageQueue->Pop())
        m_receivedMessageFromNative.Raise(*message);
}

void AndroidProxyMessagePasser::AssertMainThread() const
{
    Debugging::Assert::That(std::this_thread::get_id() == m_mainThreadId,
                            "The shared login's Android messages are handled on the main thread only");
}

} // namespace Corvane::Platform::SharedLogin
