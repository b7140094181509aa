#pragma once
// The per-frame event side shared by the login libraries' routine hosts: listeners added one by one on the host
// (made on first use) and removed all at once (never making a host), raised by the host's Update. Main thread only.

#include "login/auth/SceneHost.h"
#include "login/auth/UpdateEvent.h"

#include <functional>
#include <utility>

namespace Corvane::Platform::Auth
{

// Derived names its host object (ObjectName) and makes it (Instance); Base is the engine component it extends.
template <typename Derived, typename Base> class UpdateEventHost : public Base
{
public:
    static void AddUpdateEvent(std::function<void()> method) { Derived::Instance().m_onUpdate.Add(std::move(method)); }
    static void RemoveUpdateEvents()
    {
        if (auto* host = FindSceneHost<Derived>(Derived::ObjectName))
        {
            host->m_onUpdate.RemoveAll();
        }
    }

protected:
    void RaiseUpdate()
    {
        if (m_onUpdate.HasListeners())
        {
            m_onUpdate.Raise(Derived::ObjectName);
        }
    }

private:
    UpdateEvent m_onUpdate;
};

} // namespace Corvane::Platform::Auth
