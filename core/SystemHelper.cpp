#include "core/SystemHelper.h"

#include "core/Dbg.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"

namespace Ruvadi::Core
{

void SystemHelper::Register(ISystem& system, std::string_view name)
{
    // A system made outside a boot (a tool, a test of the system alone) runs unregistered after the check.
    auto* manager = Singleton<ISystemManager>::Get(); // Get: a system made outside a boot
    if (Dbg::Check(manager != nullptr, "no system manager to register '{0}' with", name))
        manager->Register(name, system);
}

ISystem& SystemHelper::AddDependency(ISystem& system, std::string_view dependsOn)
{
    auto* manager = Singleton<ISystemManager>::Get(); // Get: a system made outside a boot
    if (Dbg::Check(manager != nullptr, "no system manager for the dependency on '{0}'", dependsOn))
        manager->AddDependency(system, dependsOn);
    return system;
}

void SystemHelper::Keep(std::shared_ptr<ISystem> system)
{
    auto* manager = Singleton<ISystemManager>::Get(); // Get: as in Register, a system made outside a boot
    if (Dbg::Check(manager != nullptr, "no system manager to keep a system with"))
        manager->Keep(std::move(system));
}

bool SystemHelper::StopRequested()
{
    const auto* manager = Singleton<ISystemManager>::Get(); // as in Register: nothing stops a system run alone
    return manager != nullptr && manager->IsStopping();
}

} // namespace Ruvadi::Core
