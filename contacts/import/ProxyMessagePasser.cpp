/*
 * Carries messages between the game's main thread and an Android object. Start records the thread,
 * creates the object and gives it a receiver; from then on a send is a direct call, while incoming
 * calls are checked and queued by the receiver until a flush raises them to the subscribers. The
 * queue is the one thing both sides touch, which keeps handlers on the main thread.
 */
#include "contacts/import/ProxyMessagePasser.h"

#include "contacts/import/AbiLog.h"
#include "engine/AndroidBridge.h"
#include "platform/debugging/Assert.h"

#include <exception>
#include <string>

namespace Corvane::Platform::AddressBookImport
{

using Ruvadi::Engine::AndroidArgs;
using Ruvadi::Engine::ArgAt;

// What the Android side calls back, on any of its threads: it only queues the message.
class ProxyMessagePasser::NativeMessageReceiver final : public Ruvadi::Engine::AndroidJavaProxy
{
public:
    // Shares ownership of the queue, so a call that arrives after the passer is destroyed still
    // has a queue to push into.
    explicit NativeMessageReceiver(std::shared_ptr<Queue> queue)
        : AndroidJavaProxy(ReceiverInterfaceName), m_queue(std::move(queue))
    {
    }
    void Invoke(std::string_view method, const AndroidArgs& args) override
    {
        // The order is mode, name, id, contents, the same as in SendMessageToNative. If one
        // pointer is null the whole call is dropped, so no half-filled message is queued.
        const auto* mode = ArgAt<std::string>(args, 0);
        const auto* name = ArgAt<std::string>(args, 1);
        const auto* id = ArgAt<std::int32_t>(args, 2);
        const auto* json = ArgAt<std::string>(args, 3);
        if (method != "ReceiveNativeMessage" || mode == nullptr || name == nullptr || id == nullptr || json == nullptr)
        {
            AbiLog::Warn("Dropped a call of {0} with {1} arguments from the Android side that is no message",
                         std::string(method), args.size());
            return;
        }
        m_queue->Push(NativeUtil::ProxyMessageInfo(*mode, *name, *id, *json));
    }

private:
    std::shared_ptr<Queue> m_queue;
};

void ProxyMessagePasser::Start(Ruvadi::Engine::AndroidBridge* bridge)
{
    // Recorded before the early returns, so IsStarted() is true even without a bridge, and later
    // sends end in the logged drop and not in the thread assertion.
    m_mainThreadId = std::this_thread::get_id();
    if (bridge == nullptr)
    {
        AbiLog::Warn("No Android bridge: contact requests will not be answered");
        return;
    }
    m_managedApi = bridge->NewObject(AndroidClassName);
    if (m_managedApi == nullptr)
    {
        AbiLog::Warn("Android class {0} is not available: contact requests will not be answered",
                     std::string(AndroidClassName));
        return;
    }
    const AndroidArgs args{std::make_shared<NativeMessageReceiver>(m_nativeMessageQueue), bridge->CurrentActivity()};
    m_managedApi->Call("start", args);
    AbiLog::Verbose("Started Android ProxyMessagePasser.  Now waiting for message requests.");
}

std::int64_t ProxyMessagePasser::AddReceivedMessageFromNative(Handler handler)
{
    return m_receivedMessageFromNative.Subscribe(std::move(handler));
}

void ProxyMessagePasser::RemoveReceivedMessageFromNative(std::int64_t id)
{
    m_receivedMessageFromNative.Unsubscribe(id);
}

// False on every thread until Start has run, so a send or flush before it fails the assertion.
bool ProxyMessagePasser::IsMainThread() const
{
    return m_mainThreadId.has_value() && *m_mainThreadId == std::this_thread::get_id();
}

void ProxyMessagePasser::SendMessageToNative(const NativeUtil::ProxyMessageInfo& info)
{
    if (!IsMainThread())
    {
        Debugging::Assert::Fail("ProxyMessagePasser: send of '{0}' off the main thread", info.RequestName());
        return;
    }
    if (m_managedApi == nullptr)
    {
        AbiLog::Warn("Dropped request '{0}' (id {1}): no Android object", info.RequestName(), info.RequestId());
        return;
    }
    const AndroidArgs args{info.MessageMode(), info.RequestName(), info.RequestId(), info.ContentsJson()};
    m_managedApi->Call("receiveMessage", args);
}

void ProxyMessagePasser::FlushMessageQueue()
{
    if (!IsMainThread())
    {
        Debugging::Assert::Fail("ProxyMessagePasser: flush off the main thread");
        return;
    }
    // Runs until Pop finds nothing, so messages that arrive during the flush, even from within a
    // handler, are delivered by this same call.
    while (auto message = m_nativeMessageQueue->Pop())
    {
        try
        {
            m_receivedMessageFromNative.Raise(*message);
        }
        catch (const std::exception& e)
        {
            AbiLog::Error("Reply '{0}' (id {1}) could not be delivered: {2}", message->RequestName(),
                          message->RequestId(), e.what());
        }
    }
}

} // namespace Corvane::Platform::AddressBookImport
