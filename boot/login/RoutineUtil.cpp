/*
 * Run and End look the host up by ObjectName each time instead of keeping a pointer, so neither
 * can use a host that has since been destroyed.
 */
#include "boot/login/RoutineUtil.h"

#include "login/auth/SceneHost.h"

#include <utility>

namespace Corvane::Crm::Helpshift
{

Ruvadi::Engine::RoutineId RoutineUtil::Run(Ruvadi::Engine::RoutineStep routine, std::function<void()> onAbandoned)
{
    auto& host =
        Platform::Auth::FindOrCreateSceneHost<RoutineUtil>(ObjectName, Platform::Auth::HostLifetime::Persistent);
    return host.StartRoutine(std::move(routine), std::move(onAbandoned));
}

void RoutineUtil::End(std::optional<Ruvadi::Engine::RoutineId> handle)
{
    if (!handle)
        return;
    // Must search by the same name as Run, or the routine would go on running.
    if (auto* host = Platform::Auth::FindSceneHost<RoutineUtil>(ObjectName))
        host->StopRoutine(*handle);
}

} // namespace Corvane::Crm::Helpshift
