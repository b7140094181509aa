#pragma once
// The social client on the app's road (--social-calls [network|offline]): once the game has landed, one call after
// the other, every operation of the social, cross-game and notification services in slot order, then the account
// settings (get, set), the client settings (the settings, whether CORVANE_PROFILE is enabled), the onboarding (get,
// complete PROFILE) and the three photo flows (an upload with submit of a 64 by 64 PNG, its texture, its address),
// with arguments the fake social service answers with SUCCESS. "offline" makes the same calls on the offline
// services (the notification service has none). Prints "social: {Class}.{Operation} -> {what came back}" or
// "... failed: {text}" per call and "social calls: N replied, F failed, A proxy actions, host "{host}"" at the end.
// A component on a persistent object, a step of the run's RoadSteps. Main thread only.

#include "app/common/AppOptions.h"
#include "platform/promises/Future.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class SocialCallsRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "social calls";

    // Nothing without --social-calls.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    SocialCallsRoad();
    ~SocialCallsRoad() override;

    void LateUpdate() override;

    // The closing line.
    [[nodiscard]] static std::string SummaryLine(int replied, int failed, std::int64_t proxyActions,
                                                 std::string_view host);

private:
    struct Call
    {
        std::string Name; // "{Class}.{Operation}"
        std::function<Corvane::Platform::Promises::Future<std::string>()> Start;
    };
    struct Clients;
    enum class Step
    {
        WaitForLanding,
        Calling,
    };

    void Launch();
    void StartNext();
    // Prints the calls' summary and finishes the road.
    void EndCalls();

    bool m_offline = false;
    Step m_step = Step::WaitForLanding;
    std::unique_ptr<Clients> m_clients;
    std::vector<Call> m_calls;
    std::size_t m_next = 0;
    bool m_waiting = false;
    int m_replied = 0;
    int m_failed = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
