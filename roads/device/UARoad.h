#pragma once
// User acquisition on the app's road: each wrapper the attribution system starts on "[Appsflyer]" prints
// `ua: SDK started` or `ua: not started (REASON)` (the wrapper's refusal, or the condition that keeps the SDK off),
// and each later change prints `ua: SDK enabled true|false`. With --scenario ua-opt-out, once the SDK has started,
// the fake's telemetry settings turn to the player's opt-out and the settings are downloaded again, so the id
// service reports it and the wrapper stops the SDK. Watches every run; a component on a persistent object. Main
// thread only.
//
//     UARoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Corvane::Platform::Marketing::Ua
{
class UAWrapper;
}

namespace Ruvadi::App
{

class IScenarioServer;

class UARoad final : public Engine::Component
{
public:
    static void Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario);

    void LateUpdate() override;

private:
    void OptOut();

    Corvane::Platform::Marketing::Ua::UAWrapper* m_seen = nullptr;
    IScenarioServer* m_scenario = nullptr; // for the opt-out's script; null: none asked
    bool m_optedOut = false;
};

} // namespace Ruvadi::App
