#include "login/auth/LoginMetrics.h"

#include "login/api/IAuthService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

// Only the two facts the metrics read; the rest answers nothing.
class StateOnlyAuthService final : public IAuthService
{
public:
    AuthListenerId AddOnConnected(std::function<void(bool)>) override { return 0; }
    void RemoveOnConnected(AuthListenerId) override {}
    AuthListenerId AddOnAuthorizationRevoked(std::function<void(const AuthResult&)>) override { return 0; }
    void RemoveOnAuthorizationRevoked(AuthListenerId) override {}
    AuthListenerId AddOnLogout(std::function<void()>) override { return 0; }
    void RemoveOnLogout(AuthListenerId) override {}
    std::string ServerHost() const override { return {}; }
    bool IsConnected() const override { return Connected; }
    std::string ActiveAuthProviderId() const override { return {}; }
    bool CachedCredentialsExist() const override { return false; }
    std::string CachedAuthProviderId() const override { return {}; }
    void SetCachedAuthProviderId(const std::string&) override {}
    bool FirstTimeAuthCompleted() const override { return false; }
    bool MetricsDisabled() const override { return Disabled; }
    bool IsMinor() const override { return false; }
    bool UserAboveMinimumMarketingAge() const override { return false; }
    bool IsActiveAuthProviderDeprecated() const override { return false; }
    void RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>>) override {}
    Promises::Future<AuthResult> Login(const std::string&, const IAuthProviderOptions*, AuthSessionOptions) override
    {
        return {};
    }
    Promises::Future<AuthResult> LoginWithCachedCredentials() override { return {}; }
    Promises::Future<> Logout() override { return {}; }
    void CancelPendingLogin() override {}
    void DebugClearCachedData() override {}

    bool Connected = false;
    bool Disabled = false;
};

std::vector<std::string> Names(const std::vector<LoginEvent>& events)
{
    std::vector<std::string> names;
    for (const auto& event : events)
    {
        names.push_back(event.Name);
    }
    return names;
}

TEST(LoginMetrics, KeepsEventsUntilTheServiceIsConnectedThenHandsThemOverInOrder)
{
    LoginMetrics metrics;
    StateOnlyAuthService service;
    std::vector<std::vector<std::string>> received;
    metrics.AddOnGetLoginMetrics([&](std::vector<LoginEvent>& events) { received.push_back(Names(events)); });

    metrics.Log("start");
    LoginEvent withParameters("provider");
    withParameters.Parameters["id"] = std::string("guest_login_token");
    metrics.Log(std::move(withParameters));

    metrics.LoginFinished(service);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(metrics.Events().size(), 2U);

    service.Connected = true;
    metrics.LoginFinished(service);
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0], (std::vector<std::string>{"start", "provider"}));
    EXPECT_TRUE(metrics.Events().empty());

    // An empty buffer raises nothing.
    metrics.LoginFinished(service);
    EXPECT_EQ(received.size(), 1U);
}

struct EmptyingCase
{
    const char* Name;
    bool Disabled;
    bool Listening;
};

class LoginMetricsEmptying : public testing::TestWithParam<EmptyingCase>
{
};

TEST_P(LoginMetricsEmptying, EmptiesTheBufferWithoutRaisingWhenNobodyMayHear)
{
    LoginMetrics metrics;
    StateOnlyAuthService service;
    service.Connected = true;
    service.Disabled = GetParam().Disabled;
    int raised = 0;
    const auto id = metrics.AddOnGetLoginMetrics([&](std::vector<LoginEvent>&) { ++raised; });
    if (!GetParam().Listening)
    {
        metrics.RemoveOnGetLoginMetrics(id);
    }
    metrics.Log("start");
    metrics.LoginFinished(service);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(metrics.Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, LoginMetricsEmptying,
                         testing::Values(EmptyingCase{"MetricsDisabled", true, true},
                                         EmptyingCase{"NobodyListening", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LoginMetrics, AFailingListenerDoesNotStopTheOthers)
{
    LoginMetrics metrics;
    StateOnlyAuthService service;
    service.Connected = true;
    int heard = 0;
    metrics.AddOnGetLoginMetrics([](std::vector<LoginEvent>&) { throw std::runtime_error("listener broke"); });
    metrics.AddOnGetLoginMetrics([&](std::vector<LoginEvent>& events) { heard += static_cast<int>(events.size()); });
    metrics.Log("start");
    metrics.LoginFinished(service);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(metrics.Events().empty());
}

} // namespace
} // namespace Corvane::Platform::Auth
