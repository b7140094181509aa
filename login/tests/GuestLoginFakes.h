/*
 * Lets guest login tests decide when asynchronous work finishes. The creator leaves each future
 * open until the test settles it, and the queue holds main-thread work until RunAll, so a test can
 * look at the state between request and answer. The fixture installs a runtime whose manual clock
 * is moved by Frame.
 */
#pragma once
// Stand-ins for the guest login tests: a creator whose answers the test gives, a task queue run by hand, and a
// fixture with the runtime in the service locator and the platform log recorded. Test-only.

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/auth/AuthException.h"
#include "login/providers/GuestTokenCreatorServer.h"
#include "login/tests/FutureOutcome.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/promises/Promise.h"
#include "platform/tests/PromiseTestSupport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth::Testing
{

class FakeGuestTokenCreator final : public IGuestTokenCreator
{
public:
    Promises::Future<std::vector<std::uint8_t>> CreateToken() override
    {
        ++Calls;
        Promises::Future<std::vector<std::uint8_t>> future;
        m_pending.push_back(Promises::Promise<std::vector<std::uint8_t>>::Create(future));
        return future;
    }
    // Settles the oldest open CreateToken call; one must be outstanding, since front() on an empty
    // deque is undefined. The promise leaves the queue before it completes, so a continuation may
    // call CreateToken again without disturbing the order.
    void Succeed(std::vector<std::uint8_t> secret)
    {
        auto promise = m_pending.front();
        m_pending.pop_front();
        promise.CompleteSucceeded(std::move(secret));
    }
    void Fail(const std::string& message)
    {
        auto promise = m_pending.front();
        m_pending.pop_front();
        promise.CompleteFailed(Promises::MakeException<AuthException>(message));
    }

    int Calls = 0;

private:
    std::deque<Promises::Promise<std::vector<std::uint8_t>>> m_pending;
};

// Work for the main thread waits until RunAll.
class ManualTaskQueue final : public Mirrin::Tasks::IAsyncTaskQueue
{
public:
    void DispatchOnMain(Mirrin::Tasks::Action action, Mirrin::Tasks::TokenPtr) override
    {
        m_main.push_back(std::move(action));
    }
    // The action runs at once in the caller; the completion alone waits for RunAll.
    void DispatchAsync(Mirrin::Tasks::Action action, Mirrin::Tasks::Action complete, Mirrin::Tasks::TokenPtr) override
    {
        action();
        if (complete)
        {
            m_main.push_back(std::move(complete));
        }
    }
    std::int32_t ProcessOnMain(double) override
    {
        RunAll();
        return 0;
    }
    void RunAll()
    {
        // Tests the live queue, so work that an action adds runs in the same call. The entry is
        // popped before it runs because the action may push more.
        while (!m_main.empty())
        {
            auto action = std::move(m_main.front());
            m_main.pop_front();
            action();
        }
    }
    [[nodiscard]] std::size_t Pending() const { return m_main.size(); }

private:
    std::deque<Mirrin::Tasks::Action> m_main;
};

class GuestLoginFixture : public Promises::Testing::PromiseFixture
{
protected:
    void SetUp() override
    {
        PromiseFixture::SetUp();
        m_runtime.SetActiveScene(m_runtime.LoadScene("Login"));
    }

    // Whether any log line contains the text.
    [[nodiscard]] bool AnyLineHas(std::string_view text) const { return Count(text) > 0; }

    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    // Declaration order matters: the runtime takes the clock, and the swap, declared last, is
    // destroyed first, so the service locator lets go of the runtime before it dies.
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap =
        Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(m_runtime);
};

} // namespace Corvane::Platform::Auth::Testing
