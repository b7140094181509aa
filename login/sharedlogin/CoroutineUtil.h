#pragma once
// The shared-login library's own routine runner: a hidden object "SLCoroutineUtil" made on first use and kept over
// scene loads, so a settings download started in one scene goes on after that scene is unloaded. Destroying the
// object stops its routines (each told through its abandon callback) and the next use makes a new one. Main thread
// only.
//
//     CoroutineUtil::RunCoroutine([&] { return request.Done() ? RoutineWait::Finish() : RoutineWait::NextFrame(); });

#include "engine/RoutineHost.h"

#include <functional>
#include <optional>

namespace Corvane::Platform::SharedLogin
{

class CoroutineUtil final : public Ruvadi::Engine::RoutineHost
{
public:
    static constexpr const char* ObjectName = "SLCoroutineUtil";

    // The runner, made when there is none (or it was destroyed).
    static CoroutineUtil& Instance();
    // onAbandoned runs when the runner is destroyed with the routine still running.
    static Ruvadi::Engine::RoutineId RunCoroutine(Ruvadi::Engine::RoutineStep work,
                                                  std::function<void()> onAbandoned = {});
    // No handle, or no runner any more: nothing to stop (a routine stops with its runner).
    static void EndCoroutine(std::optional<Ruvadi::Engine::RoutineId> handle);
};

} // namespace Corvane::Platform::SharedLogin
