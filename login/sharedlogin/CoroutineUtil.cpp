#include "login/sharedlogin/CoroutineUtil.h"

#include "login/auth/SceneHost.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{

CoroutineUtil& CoroutineUtil::Instance()
{
    return Auth::FindOrCreateSceneHost<CoroutineUtil>(ObjectName, Auth::HostLifetime::Persistent);
}

Ruvadi::Engine::RoutineId CoroutineUtil::RunCoroutine(Ruvadi::Engine::RoutineStep work,
                                                      std::function<void()> onAbandoned)
{
    return Instance().StartRoutine(std::move(work), std::move(onAbandoned));
}

void CoroutineUtil::EndCoroutine(std::optional<Ruvadi::Engine::RoutineId> handle)
{
    // Ending a routine must not make a runner.
    if (!handle)
    {
        return;
    }
    if (auto* host = Auth::FindSceneHost<CoroutineUtil>(ObjectName))
    {
        host->StopRoutine(*handle);
    }
}

} // namespace Corvane::Platform::SharedLogin
