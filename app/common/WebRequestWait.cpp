/*
 * Holds back a frame while web requests are in flight, against a budget of real time that adds up
 * over successive frames and starts afresh once nothing is in flight.
 */
#include "app/common/WebRequestWait.h"

#include "core/LogGroup.h"
#include "engine/Runtime.h"

#include <thread>

namespace Ruvadi::App
{

void WebRequestWait::BeforeFrame(const Engine::Runtime& runtime, const std::function<bool()>& inFlight,
                                 const Core::LogGroup& log)
{
    using std::chrono::milliseconds;
    using std::chrono::steady_clock;
    if (!inFlight())
    {
        m_spent = milliseconds(0);
        return;
    }
    // With the budget used up, the call returns at once.
    if (m_spent >= m_budget)
        return;
    const auto started = steady_clock::now();
    const auto deadline = started + (m_budget - m_spent);
    bool idle = runtime.WaitForWebRequests(m_budget - m_spent);
    // WaitForWebRequests may report idle while inFlight still says yes, so the rest is polled each
    // millisecond until the deadline.
    while (idle && inFlight() && steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(milliseconds(1));
        idle = runtime.WaitForWebRequests(std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now()));
    }
    idle = idle && !inFlight();
    // With a budget of 100 ms and 40 spent, this call may wait about 60 more.
    m_spent += std::chrono::duration_cast<milliseconds>(steady_clock::now() - started);
    if (idle)
        m_spent = milliseconds(0);
    else
        log.Warning("web requests still in flight after {0} ms; the frames go on without waiting for them",
                    m_budget.count());
}

} // namespace Ruvadi::App
