#include "login/auth/CoroutineUtil.h"

#include "login/auth/SceneHost.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::Auth
{

using Ruvadi::Engine::RoutineId;
using Ruvadi::Engine::RoutineWait;

CoroutineUtil& CoroutineUtil::Instance()
{
    return FindOrCreateSceneHost<CoroutineUtil>(ObjectName, HostLifetime::Scene);
}

RoutineId CoroutineUtil::RunCoroutine(Ruvadi::Engine::RoutineStep work, std::function<void()> onAbandoned)
{
    return Instance().StartRoutine(std::move(work), std::move(onAbandoned));
}

void CoroutineUtil::EndCoroutine(std::optional<RoutineId> handle)
{
    // Ending a routine must not make a host; when there is none, the routine has already stopped with it.
    if (!handle)
    {
        return;
    }
    if (auto* host = FindSceneHost<CoroutineUtil>(ObjectName))
    {
        host->StopRoutine(*handle);
    }
}

RoutineId CoroutineUtil::WaitForFrame(std::function<void()> callback)
{
    return RunCoroutine(
        [callback = std::move(callback), yielded = false]() mutable
        {
            if (!yielded)
            {
                yielded = true;
                return RoutineWait::NextFrame();
            }
            if (callback)
            {
                callback();
            }
            return RoutineWait::Finish();
        });
}

RoutineId CoroutineUtil::WaitUntil(std::function<bool()> predicate, std::function<void()> callback,
                                   std::function<void()> onAbandoned)
{
    return RunCoroutine(
        [predicate = std::move(predicate), callback = std::move(callback)]
        {
            if (predicate && !predicate())
            {
                return RoutineWait::NextFrame();
            }
            if (callback)
            {
                callback();
            }
            return RoutineWait::Finish();
        },
        std::move(onAbandoned));
}

void CoroutineUtil::Update()
{
    RoutineHost::Update();
    RaiseUpdate();
}

} // namespace Corvane::Platform::Auth
