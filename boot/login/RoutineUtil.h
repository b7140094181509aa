#pragma once
// The support desk client's routine host: a component on the scene object "CrmRoutineUtil", made on first use and
// kept in the persistent scene, so a routine in flight (a ticket's PUT) survives scene loads. When the object is
// destroyed anyway (the runtime goes), every routine stops and hears its abandon callback, and the next use makes
// a new host. The runtime is the engine's, from the service locator. Main thread only.
//
//     const auto handle = RoutineUtil::Run([&] { return done ? RoutineWait::Finish() : RoutineWait::NextFrame(); });
//     RoutineUtil::End(handle);

#include "engine/RoutineHost.h"

#include <functional>
#include <optional>

namespace Corvane::Crm::Helpshift
{

class RoutineUtil final : public Ruvadi::Engine::RoutineHost
{
public:
    static constexpr const char* ObjectName = "CrmRoutineUtil";

    // Runs the routine's first step at once.
    static Ruvadi::Engine::RoutineId Run(Ruvadi::Engine::RoutineStep routine, std::function<void()> onAbandoned = {});
    // An absent handle, or no host any more, stops nothing; ending never makes a host.
    static void End(std::optional<Ruvadi::Engine::RoutineId> handle);
};

} // namespace Corvane::Crm::Helpshift
