/*
 * Records calls, keeps the receiver that "start" hands over, and runs calls on it either through
 * the object's thread or from a queue that DeliverHeld empties. One mutex guards the record,
 * receiver, mode and queue, and it is released before a subclass or the receiver runs.
 */
#include "engine/FakeJavaObject.h"

namespace Ruvadi::Engine
{

bool FakeJavaObject::Call(std::string_view method, const AndroidArgs& args)
{
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back({std::string(method), args});
        // Handled here, so it never reaches OnCall. A "start" whose first argument is no proxy
        // clears an earlier receiver and returns false.
        if (method == "start")
        {
            const auto* receiver = ArgAt<std::shared_ptr<AndroidJavaProxy>>(args, 0);
            m_receiver = receiver ? *receiver : nullptr;
            return receiver != nullptr;
        }
    }
    // Runs unlocked because an OnCall may come back to InvokeReceiverOnOwnThread, which takes this
    // same non-recursive mutex.
    return OnCall(method, args);
}

std::vector<RecordedCall> FakeJavaObject::Calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::shared_ptr<AndroidJavaProxy> FakeJavaObject::Receiver() const
{
    std::lock_guard lock(m_mutex);
    return m_receiver;
}

void FakeJavaObject::InvokeReceiverOnOwnThread(std::string method, AndroidArgs args)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_delivery == Delivery::Held)
        {
            m_held.emplace_back(std::move(method), std::move(args));
            return;
        }
    }
    m_thread.Post(
        [this, method = std::move(method), args = std::move(args)]
        {
            // Looked up when the task runs, so a call posted before "start" can still reach a
            // receiver set meanwhile.
            if (const auto receiver = Receiver())
                receiver->Invoke(method, args);
        });
}

void FakeJavaObject::SetDelivery(Delivery delivery)
{
    std::lock_guard lock(m_mutex);
    m_delivery = delivery;
}

void FakeJavaObject::DeliverHeld()
{
    std::vector<std::pair<std::string, AndroidArgs>> held;
    {
        std::lock_guard lock(m_mutex);
        held.swap(m_held);
    }
    const auto receiver = Receiver();
    // The queue is already emptied here, so without a receiver the held calls are dropped.
    if (!receiver)
        return;
    for (const auto& [method, args] : held)
        receiver->Invoke(method, args);
}

void FakeJavaObject::Install(AndroidBridge& bridge, std::string className, std::shared_ptr<FakeJavaObject> object)
{
    bridge.RegisterClass(std::move(className), [object](const AndroidArgs&) { return object; });
}

} // namespace Ruvadi::Engine
