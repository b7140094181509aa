#pragma once
// The alias prompt on the app's road. With --alias random, once landed and the word lists are loaded, the road
// opens the alias prompt, presses its random button (printing `alias: drawn "{name}"`) and then enter, and prints
// the server's answer: `alias "{name}" -> {status}`. A refused alias ends the step with a failure. A component on a
// persistent object, a step of the run's RoadSteps until the answer. Main thread only.
//
//     AliasRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Avatar
{
class AliasNamingPrompt;
}

namespace Ruvadi::App
{

class AliasRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "alias";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    AliasRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForLanding,
        Opened,
        Drawn,
        Submitted,
    };

    Phase m_phase = Phase::WaitingForLanding;
    std::shared_ptr<Avatar::AliasNamingPrompt> m_prompt;
    std::string m_drawn;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
