#pragma once
// The pre-login telemetry's part of a run: the manager is pointed at the fake web side's analytics gateway (unless
// the build names a gateway), with the build's key or one made for the run (never printed); the login screens make
// the pre-login calls, and the run waits while their batches are on their way. A component on a persistent object;
// main thread.
//
//     const auto key = PreloginRoad::InstallHost(web->Host(), web->CaFile(), pool);   // where the web side starts
//     PreloginRoad::Attach(runtime);                                                 // after the boot methods ran

#include "engine/Component.h"
#include "platform/mirrin/AsyncTaskQueue.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class PreloginRoad final : public Engine::Component
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "prelogin telemetry";
    static constexpr const char* kObjectName = "[prelogin-road]";

    // Points the pre-login manager at a gateway on host ("127.0.0.1:{port}"), trusting caFile, with the shared
    // pool, unless the build names a gateway of its own. Returns the key the gateway must accept: the build's, or a
    // random GUID made for this run; empty when nothing was installed.
    [[nodiscard]] static std::string InstallHost(const std::string& host, const std::string& caFile,
                                                 Corvane::Platform::Mirrin::Tasks::Executor pool);

    static void Attach(Engine::Runtime& runtime);

    void Update() override;

private:
    bool m_busy = false; // batches of the pre-login service on their way
};

} // namespace Ruvadi::App
