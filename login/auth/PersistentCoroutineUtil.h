#pragma once
// The per-frame event of the login libraries that outlives scene loads: on a scene object
// "CAPersistentCoroutineUtil" made on first use and moved to the persistent scene. No routines. Main thread only.

#include "engine/Component.h"
#include "login/auth/UpdateEventHost.h"

#include <functional>

namespace Corvane::Platform::Auth
{

class PersistentCoroutineUtil final : public UpdateEventHost<PersistentCoroutineUtil, Ruvadi::Engine::Component>
{
public:
    static constexpr const char* ObjectName = "CAPersistentCoroutineUtil";

    static PersistentCoroutineUtil& Instance();

    void Update() override;
};

} // namespace Corvane::Platform::Auth
