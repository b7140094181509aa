/*
 * Shows queued entries one at a time through a chain of routines: EnqueueMessage stores an entry
 * and starts a cycle if none is running, the cycle calls the first entry's callback, and the
 * display's Finally handler removes that entry and starts the next cycle. m_isQueueRunning stays
 * true along the chain until a cycle finds the list empty. Early entries wait in a second list and
 * come back in through EnqueueMessage. Init must come first, since the routines run on its
 * scheduler.
 */
#include "economy/storescreens/helpers/ToastModalQueue.h"

#include "core/LogGroup.h"
#include "economy/storescreens/helpers/Schedule.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Corvane::Helper::ToastModalQueue
{

namespace
{
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("corvane.store", Ruvadi::Core::LogLevel::Error);
    return s_log;
}
} // namespace

using Scheduler::Routine;
using Scheduler::Schedule;

ToastModalQueue::ToastModalQueue(std::function<double()> gameTimeSeconds)
    : m_gameTimeSeconds(std::move(gameTimeSeconds)), m_alive(std::make_shared<ToastModalQueue*>(this))
{
}

// A display under way is not cancelled here; its Finally handler holds a copy of m_alive and finds
// null.
ToastModalQueue::~ToastModalQueue()
{
    *m_alive = nullptr;
    // Their code refers to the queue: they must not be advanced again.
    for (auto* promise : {&m_cyclePromise, &m_initialMessageDelayPromise})
        if (*promise)
            (*promise)->Cancel();
}

// An entry with an empty id is never a duplicate. The entry being shown is still first in
// m_messageQueue, so its id blocks a repeat until the display ends.
bool ToastModalQueue::IsDuplicate(const Entry& message) const
{
    const auto& key = message->NoDupesId();
    if (key.empty())
        return false;
    const auto same = [&key](const Entry& entry)
    {
        return entry->NoDupesId() == key;
    };
    return std::any_of(m_messageQueue.begin(), m_messageQueue.end(), same) ||
           std::any_of(m_startupDelayedMessageQueue.begin(), m_startupDelayedMessageQueue.end(), same);
}

void ToastModalQueue::EnqueueMessage(std::shared_ptr<const Tessaly::IToastModalQueueable> message)
{
    if (message == nullptr || IsDuplicate(message))
        return;
    // Strictly below the limit: at 14.9 s an entry is held, at 15.0 s it goes straight to the
    // display list.
    if (m_gameTimeSeconds() < StartupMessageDelaySec &&
        message->Priority() != ToastModalQueuePriority::IgnoreStartupDelay)
    {
        m_startupDelayedMessageQueue.push_back(std::move(message));
        if (!m_initialMessageDelayPromise && m_scheduler != nullptr)
            m_initialMessageDelayPromise = m_scheduler->Run(DisplayInitialDelayedMessages());
        return;
    }
    m_messageQueue.push_back(std::move(message));
    if (!m_messageQueue.empty() && !m_isQueueRunning)
    {
        m_isQueueRunning = true;
        RunDisplayCycle();
    }
}

bool ToastModalQueue::IsEmpty() const
{
    return m_messageQueue.empty() && m_startupDelayedMessageQueue.empty();
}

void ToastModalQueue::RunDisplayCycle()
{
    if (m_scheduler == nullptr)
    {
        Log().Error("the toast and modal queue has no scheduler; {0} entries wait", m_messageQueue.size());
        return;
    }
    m_cyclePromise = m_scheduler->Run(DisplayNextToastMessage());
}

Routine ToastModalQueue::DisplayInitialDelayedMessages()
{
    // Counted from the first held entry, not from game start: one held at 4 s is released at about
    // 19 s.
    co_yield Schedule::Wait(StartupMessageDelaySec);
    co_yield &Schedule::NextFrame;
    while (!m_startupDelayedMessageQueue.empty())
    {
        auto entry = std::move(m_startupDelayedMessageQueue.front());
        // Popped before EnqueueMessage runs, because IsDuplicate searches this list too and would
        // meet the moved-from null pointer.
        m_startupDelayedMessageQueue.pop_front();
        EnqueueMessage(std::move(entry));
    }
}

Routine ToastModalQueue::DisplayNextToastMessage()
{
    co_yield Schedule::Func([this] { return !m_isPaused; });
    if (m_messageQueue.empty())
    {
        m_isQueueRunning = false;
        co_return;
    }
    // Sorting after the pause lets entries added meanwhile take part: priorities 4, 1, 4 become 1,
    // 4, 4, with the two 4s in arrival order.
    std::stable_sort(m_messageQueue.begin(), m_messageQueue.end(),
                     [](const Entry& a, const Entry& b) { return a->Priority() < b->Priority(); });
    // A copy, not a reference: the callback may enqueue, and a growing vector would leave a
    // reference dangling.
    const auto head = m_messageQueue.front();
    Scheduler::SchedulerPromisePtr display;
    try
    {
        if (const auto& callback = head->DisplayMessageCallback())
            display = callback();
    }
    catch (const std::exception& failure)
    {
        Log().Error("the display of queued message '{0}' threw: {1}", head->Description(), failure.what());
    }
    catch (...)
    {
        Log().Error("the display of queued message '{0}' threw an unknown exception", head->Description());
    }
    if (display == nullptr)
    {
        // Nothing to wait for: the entry goes and the queue goes on with the next.
        Log().Error("queued message '{0}' showed nothing and is dropped", head->Description());
        m_messageQueue.erase(m_messageQueue.begin());
        RunDisplayCycle();
        co_return;
    }
    m_displayPromise = display;
    display->Finally(
        [alive = m_alive]
        {
            if (*alive != nullptr)
                (*alive)->OnDisplayFinished();
        });
}

void ToastModalQueue::OnDisplayFinished()
{
    // The first entry is still the one shown: arrivals go to the back, and sorting waits for the
    // next cycle.
    if (!m_messageQueue.empty())
        m_messageQueue.erase(m_messageQueue.begin());
    m_displayPromise = nullptr;
    RunDisplayCycle();
}

} // namespace Corvane::Helper::ToastModalQueue
