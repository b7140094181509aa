#include "login/auth/LoginMetrics.h"

#include "login/api/IAuthService.h"
#include "login/auth/AuthLog.h"

#include <algorithm>
#include <exception>

namespace Corvane::Platform::Auth
{

LoginMetricsListenerId LoginMetrics::AddOnGetLoginMetrics(std::function<void(std::vector<LoginEvent>&)> listener)
{
    const LoginMetricsListenerId id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void LoginMetrics::RemoveOnGetLoginMetrics(LoginMetricsListenerId listener)
{
    std::erase_if(m_listeners, [listener](const auto& entry) { return entry.first == listener; });
}

void LoginMetrics::Log(LoginEvent loginEvent)
{
    m_events.push_back(std::move(loginEvent));
}

void LoginMetrics::Log(const std::string& eventName)
{
    m_events.emplace_back(eventName);
}

void LoginMetrics::LoginFinished(const IAuthService& authService)
{
    if (!authService.IsConnected())
    {
        return;
    }
    if (!m_listeners.empty() && !authService.MetricsDisabled())
    {
        AuthLog::Info("Recording login metrics...");
        if (!m_events.empty())
        {
            // A listener may remove itself or others while it runs: call a snapshot of the list.
            const auto listeners = m_listeners;
            for (const auto& [id, listener] : listeners)
            {
                try
                {
                    listener(m_events);
                }
                catch (const std::exception& e)
                {
                    AuthLog::Error("login metrics listener {0} failed: {1}", id, e.what());
                }
                catch (...)
                {
                    AuthLog::Error("login metrics listener {0} failed: unknown exception", id);
                }
            }
        }
    }
    m_events.clear();
}

} // namespace Corvane::Platform::Auth
