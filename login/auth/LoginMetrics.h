#pragma once
// The buffer of login events: events are recorded in order while a login runs and handed to the listeners once
// the login has connected, unless metrics are disabled for the player. Main thread.

#include "login/auth/ILoginMetrics.h"

#include <utility>
#include <vector>

namespace Corvane::Platform::Auth
{

class LoginMetrics final : public ILoginMetrics
{
public:
    LoginMetricsListenerId AddOnGetLoginMetrics(std::function<void(std::vector<LoginEvent>&)> listener) override;
    void RemoveOnGetLoginMetrics(LoginMetricsListenerId listener) override;
    void Log(LoginEvent loginEvent) override;
    void Log(const std::string& eventName) override;
    void LoginFinished(const IAuthService& authService) override;

    [[nodiscard]] const std::vector<LoginEvent>& Events() const { return m_events; }

private:
    std::vector<LoginEvent> m_events;
    std::vector<std::pair<LoginMetricsListenerId, std::function<void(std::vector<LoginEvent>&)>>> m_listeners;
    LoginMetricsListenerId m_nextListener = 1;
};

} // namespace Corvane::Platform::Auth
