#include "plugin/fakegame/ScriptableHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"

namespace Ruvadi::Plugin::FakeGame
{

void ScriptableHandlers::ScriptStatus(std::int32_t code, Protos::StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_statuses.Set(code, status);
}

void ScriptableHandlers::ScriptTransportFailure(std::int32_t code)
{
    std::lock_guard lock(m_lock);
    m_transportFailures.insert(code);
}

std::optional<MutatingAnswer> ScriptableHandlers::TakeScripted(std::int32_t code, const RefuseFn& refuse)
{
    if (TakeTransportFailure(code))
        return TransportFailure();
    if (const auto status = TakeStatus(code))
        return refuse(code, *status);
    return std::nullopt;
}

bool ScriptableHandlers::TakeTransportFailure(std::int32_t code)
{
    return m_transportFailures.erase(code) > 0;
}

std::optional<Protos::StatusCode> ScriptableHandlers::TakeStatus(std::int32_t code)
{
    return m_statuses.Take(code);
}

MutatingAnswer ScriptableHandlers::TransportFailure()
{
    MutatingAnswer failed;
    failed.FailInTransport = true;
    return failed;
}

} // namespace Ruvadi::Plugin::FakeGame
