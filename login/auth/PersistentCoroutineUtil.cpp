#include "login/auth/PersistentCoroutineUtil.h"

#include "login/auth/SceneHost.h"

#include <utility>

namespace Corvane::Platform::Auth
{

PersistentCoroutineUtil& PersistentCoroutineUtil::Instance()
{
    return FindOrCreateSceneHost<PersistentCoroutineUtil>(ObjectName, HostLifetime::Persistent);
}

void PersistentCoroutineUtil::AddUpdateEvent(std::function<void()> method)
{
    Instance().m_onUpdate.Add(std::move(method));
}

void PersistentCoroutineUtil::RemoveUpdateEvents()
{
    if (auto* host = FindSceneHost<PersistentCoroutineUtil>(ObjectName))
    {
        host->m_onUpdate.RemoveAll();
    }
}

void PersistentCoroutineUtil::Update()
{
    if (m_onUpdate.HasListeners())
    {
        m_onUpdate.Raise(ObjectName);
    }
}

} // namespace Corvane::Platform::Auth
