#pragma once
// The per-frame event of the login libraries that outlives scene loads: on a scene object
// "CAPersistentCoroutineUtil" made on first use and moved to the persistent scene. No routines. Main thread only.

#include "engine/Component.h"
#include "login/auth/UpdateEvent.h"

#include <functional>

namespace Corvane::Platform::Auth
{

class PersistentCoroutineUtil final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* ObjectName = "CAPersistentCoroutineUtil";

    static PersistentCoroutineUtil& Instance();
    static void AddUpdateEvent(std::function<void()> method);
    static void RemoveUpdateEvents();

    void Update() override;

private:
    UpdateEvent m_onUpdate;
};

} // namespace Corvane::Platform::Auth
