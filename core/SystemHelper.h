#pragma once
// What a system's constructor calls to register itself and declare its dependencies with the system manager in the
// service locator (and what the boot row of a system that offers no service calls to have it kept). Register first,
// then the dependencies:
//
//     EnvironmentManager::EnvironmentManager()
//     {
//         SystemHelper::Register(*this, "environment_manager");
//         SystemHelper::AddDependency(*this, "ccs_manager");
//     }

#include <memory>
#include <string_view>

namespace Ruvadi::Core
{

class ISystem;

class SystemHelper
{
public:
    static void Register(ISystem& system, std::string_view name);
    static ISystem& AddDependency(ISystem& system, std::string_view dependsOn);
    // Hands a registered system that offers no service, so that no slot holds it, to the system manager, which keeps
    // it for the run.
    static void Keep(std::shared_ptr<ISystem> system);
    // Whether the system manager in the locator is stopping the systems (a shutdown or the stop of a restart): a
    // system whose start waits for something from outside ends its wait then, so the stop does not wait for ever.
    [[nodiscard]] static bool StopRequested();
};

} // namespace Ruvadi::Core
