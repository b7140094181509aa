#pragma once
// The toast and modal queue on the scheduler (IToastModalQueue). A display cycle is a routine: it waits for the
// queue to be unpaused, sorts the waiting entries by priority (stable), calls the first one's display callback and,
// once that display's promise has finished, removes the entry and starts the next cycle. An entry whose callback
// throws or answers no promise is dropped with an error line and the queue goes on. Entries of any priority but
// IgnoreStartupDelay that arrive before 15 s of game time wait until 15 s and one frame after the first of them.
// Main thread only.
//
//     ToastModalQueue queue([&runtime] { return runtime.GameTime(); });
//     queue.Init(scheduler);
//     queue.EnqueueMessage(item);

#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/IToastModalQueue.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Helper::ToastModalQueue
{

class ToastModalQueue final : public IToastModalQueue
{
public:
    static constexpr float StartupMessageDelaySec = 15.0f;

    // gameTimeSeconds: the engine's scaled game time since start.
    explicit ToastModalQueue(std::function<double()> gameTimeSeconds);
    ToastModalQueue(const ToastModalQueue&) = delete;
    ToastModalQueue& operator=(const ToastModalQueue&) = delete;
    ~ToastModalQueue() override;

    // The scheduler outlives the queue.
    void Init(Scheduler::IScheduler& scheduleSys) { m_scheduler = &scheduleSys; }

    void EnqueueMessage(std::shared_ptr<const Tessaly::IToastModalQueueable> message) override;
    void SetPause(bool isPaused) override { m_isPaused = isPaused; }
    [[nodiscard]] bool IsEmpty() const override;

    [[nodiscard]] bool IsQueueRunning() const { return m_isQueueRunning; }

private:
    using Entry = std::shared_ptr<const Tessaly::IToastModalQueueable>;

    [[nodiscard]] bool IsDuplicate(const Entry& message) const;
    void RunDisplayCycle();
    Scheduler::Routine DisplayNextToastMessage();
    Scheduler::Routine DisplayInitialDelayedMessages();
    void OnDisplayFinished();

    Scheduler::IScheduler* m_scheduler = nullptr;
    std::function<double()> m_gameTimeSeconds;
    std::vector<Entry> m_messageQueue;
    std::deque<Entry> m_startupDelayedMessageQueue;
    Scheduler::SchedulerPromisePtr m_initialMessageDelayPromise;
    Scheduler::SchedulerPromisePtr m_cyclePromise;   // the display cycle under way
    Scheduler::SchedulerPromisePtr m_displayPromise; // the display of the first entry
    bool m_isQueueRunning = false;
    bool m_isPaused = false;
    // Cleared by the destructor: handlers that outlive the queue find it gone.
    std::shared_ptr<ToastModalQueue*> m_alive;
};

} // namespace Corvane::Helper::ToastModalQueue
