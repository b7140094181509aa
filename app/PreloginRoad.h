#pragma once
// The pre-login telemetry's part of a run: the manager is pointed at the fake web side's analytics gateway (unless
// the build names a gateway), with the build's key or one made for the run (never printed); and, while the login
// screens do not make the pre-login calls themselves, this road makes them where they will (the age gate shown, an
// adult's result, the account choice, a new player), one a frame once the manager is up, and waits until their
// batches have gone. A component on a persistent object; main thread.
//
//     const auto key = PreloginRoad::InstallHost(web->Host(), web->CaFile(), pool);   // where the web side starts
//     PreloginRoad::Attach(runtime);                                                 // after the boot methods ran

#include "engine/Component.h"
#include "platform/mirrin/AsyncTaskQueue.h"

#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class PreloginRoad final : public Engine::Component
{
public:
    static constexpr const char* kObjectName = "[prelogin-road]";
    // The one switch for the calls this road makes in the login flow's place: off once the login screens make them.
    static constexpr bool kRoadMakesLoginFlowCalls = true;
    // The frame time the road waits after its last call: the batching window and a little more.
    static constexpr double kSendWindowSeconds = 3.5;

    // Points the pre-login manager at a gateway on host ("127.0.0.1:{port}"), trusting caFile, with the shared
    // pool, unless the build names a gateway of its own. Returns the key the gateway must accept: the build's, or a
    // random GUID made for this run; empty when nothing was installed.
    [[nodiscard]] static std::string InstallHost(const std::string& host, const std::string& caFile,
                                                 Corvane::Platform::Mirrin::Tasks::Executor pool);
    static void ClearHost();

    static void Attach(Engine::Runtime& runtime);

    void Update() override;

private:
    enum class Step
    {
        AgeGateShown,
        AdultResult,
        AccountChoice,
        NewPlayer,
        Sending,
        Done,
    };
    Step m_step = Step::AgeGateShown;
    double m_lastCallSeconds = 0.0;
};

} // namespace Ruvadi::App
