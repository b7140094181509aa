#pragma once
// The wait before a frame for the web requests in flight (the client's transfers and a fake server's answers in the
// making), so that a headless run sees each answer in the same frame every time. The wait is bounded in real time:
// once the budget is spent in a row (a stalled server), the frames go on without waiting, with one warning a frame,
// until nothing is in flight again. Main thread only.
//
//     WebRequestWait wait(Services::kWebWaitBudget);
//     wait.BeforeFrame(runtime, [&] { return runtime.WebRequestsInFlight() > 0 || web.RequestsInFlight() > 0; },
//                      AppLog());

#include <chrono>
#include <functional>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class WebRequestWait
{
public:
    explicit WebRequestWait(std::chrono::milliseconds budget) : m_budget(budget) {}

    // Waits until inFlight says no, or the budget is spent; the client's transfers end with a signal, the server
    // side's answers are polled.
    void BeforeFrame(const Engine::Runtime& runtime, const std::function<bool()>& inFlight, const Core::LogGroup& log);

private:
    std::chrono::milliseconds m_budget;
    // Real time spent waiting since nothing was last in flight.
    std::chrono::milliseconds m_spent{0};
};

} // namespace Ruvadi::App
