/*
 * Checks when LoginMetrics holds its buffered login events, hands them to listeners or drops them.
 * Log appends to the buffer and LoginFinished decides its fate from the state of the auth service:
 * unconnected keeps it, while connected empties it, raising the listeners only if metrics are
 * enabled and someone listens.
 */
#include "login/auth/LoginMetrics.h"

#include "login/tests/FactsAuthService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

// Copies the names out, because the listener receives a reference to events that are gone from the
// buffer once LoginFinished returns.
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
    Testing::FactsAuthService service;
    std::vector<std::vector<std::string>> received;
    metrics.AddOnGetLoginMetrics([&](std::vector<LoginEvent>& events) { received.push_back(Names(events)); });

    metrics.Log("start");
    LoginEvent withParameters("provider");
    withParameters.Parameters["id"] = std::string("guest_login_token");
    metrics.Log(std::move(withParameters));

    // The service is not connected yet, so nothing is raised and both events stay for a later
    // call.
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

// Unlike a missing connection, these conditions don't keep the events for later: the buffer is
// emptied unheard.
TEST_P(LoginMetricsEmptying, EmptiesTheBufferWithoutRaisingWhenNobodyMayHear)
{
    LoginMetrics metrics;
    Testing::FactsAuthService service;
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

// Each row has a single reason to stay silent: the first keeps its listener but disables metrics,
// the second leaves metrics enabled but removes the listener.
INSTANTIATE_TEST_SUITE_P(Rows, LoginMetricsEmptying,
                         testing::Values(EmptyingCase{"MetricsDisabled", true, true},
                                         EmptyingCase{"NobodyListening", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LoginMetrics, AFailingListenerDoesNotStopTheOthers)
{
    LoginMetrics metrics;
    Testing::FactsAuthService service;
    service.Connected = true;
    int heard = 0;
    // The throwing listener is registered first, so the second one can count its single event only
    // if the exception is contained.
    metrics.AddOnGetLoginMetrics([](std::vector<LoginEvent>&) { throw std::runtime_error("listener broke"); });
    metrics.AddOnGetLoginMetrics([&](std::vector<LoginEvent>& events) { heard += static_cast<int>(events.size()); });
    metrics.Log("start");
    metrics.LoginFinished(service);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(metrics.Events().empty());
}

} // namespace
} // namespace Corvane::Platform::Auth
