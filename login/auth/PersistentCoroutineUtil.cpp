/*
 * Looks the host up again on each Instance call, making it when none is active, and passes the
 * engine's Update on to the listeners.
 */
#include "login/auth/PersistentCoroutineUtil.h"

#include "login/auth/SceneHost.h"

#include <utility>

namespace Corvane::Platform::Auth
{

PersistentCoroutineUtil& PersistentCoroutineUtil::Instance()
{
    return FindOrCreateSceneHost<PersistentCoroutineUtil>(ObjectName, HostLifetime::Persistent);
}

void PersistentCoroutineUtil::Update()
{
    RaiseUpdate();
}

} // namespace Corvane::Platform::Auth
