#pragma once
// The buffer of login events, handed to its listeners once the login has connected. Main thread.

#include "login/auth/LoginEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{

class IAuthService;

using LoginMetricsListenerId = std::int64_t;

class ILoginMetrics
{
public:
    virtual ~ILoginMetrics() = default;
    // Listeners that keep the events copy them during the call.
    virtual LoginMetricsListenerId AddOnGetLoginMetrics(std::function<void(std::vector<LoginEvent>&)> listener) = 0;
    virtual void RemoveOnGetLoginMetrics(LoginMetricsListenerId listener) = 0;
    virtual void Log(LoginEvent loginEvent) = 0;
    virtual void Log(const std::string& eventName) = 0;
    virtual void LoginFinished(const IAuthService& authService) = 0;
};

} // namespace Corvane::Platform::Auth
