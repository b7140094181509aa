#include "telemetry/DrainingExecutor.h"

namespace Corvane::Platform::Analytics::Telemetry
{

DrainingExecutor::DrainingExecutor(Executor target) : m_target(std::move(target)) {}

DrainingExecutor::~DrainingExecutor()
{
    Close();
}

DrainingExecutor::Executor DrainingExecutor::AsExecutor() const
{
    return [state = m_state, target = m_target](Action work)
    {
        {
            std::unique_lock lock(state->Lock);
            if (!state->Closed && target)
            {
                state->Pending.push_back(std::move(work));
                lock.unlock();
                target([state] { RunOne(state); });
                return;
            }
        }
        work();
    };
}

void DrainingExecutor::RunOne(const std::shared_ptr<State>& state)
{
    Action work;
    {
        std::lock_guard lock(state->Lock);
        if (state->Pending.empty())
            return;
        work = std::move(state->Pending.front());
        state->Pending.pop_front();
        ++state->Running;
    }
    work();
    {
        std::lock_guard lock(state->Lock);
        --state->Running;
    }
    state->Idle.notify_all();
}

void DrainingExecutor::Close()
{
    std::unique_lock lock(m_state->Lock);
    m_state->Closed = true;
    while (!m_state->Pending.empty())
    {
        Action work = std::move(m_state->Pending.front());
        m_state->Pending.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
    m_state->Idle.wait(lock, [this] { return m_state->Running == 0; });
}

bool DrainingExecutor::IsClosed() const
{
    std::lock_guard lock(m_state->Lock);
    return m_state->Closed;
}

} // namespace Corvane::Platform::Analytics::Telemetry
