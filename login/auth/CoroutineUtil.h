#pragma once
// The login libraries' routine host: per-frame routines and callbacks without a game object of their own. It sits
// on a scene object "CACoroutineUtil" made on first use in the scene that is current then, and dies with that
// scene (it is not carried over scene loads): its routines stop, each told through its abandon callback, and the
// next use makes a new object. The runtime is the engine's, from the service locator. Main thread only.
//
//     CoroutineUtil::WaitUntil([&] { return request.IsDone(); }, [&] { Finish(request); });

#include "engine/RoutineHost.h"
#include "login/auth/UpdateEventHost.h"

#include <functional>
#include <optional>

namespace Corvane::Platform::Auth
{

class CoroutineUtil final : public UpdateEventHost<CoroutineUtil, Ruvadi::Engine::RoutineHost>
{
public:
    static constexpr const char* ObjectName = "CACoroutineUtil";

    // The host, made when there is none (or it was destroyed).
    static CoroutineUtil& Instance();
    static Ruvadi::Engine::RoutineId RunCoroutine(Ruvadi::Engine::RoutineStep work,
                                                  std::function<void()> onAbandoned = {});
    // No handle, or no host any more: nothing to stop.
    static void EndCoroutine(std::optional<Ruvadi::Engine::RoutineId> handle);
    // The callback runs on the next frame, never in this one.
    static Ruvadi::Engine::RoutineId WaitForFrame(std::function<void()> callback);
    // Tests the predicate now and then once per frame; when it holds, calls the callback (a null one is skipped).
    static Ruvadi::Engine::RoutineId WaitUntil(std::function<bool()> predicate, std::function<void()> callback,
                                               std::function<void()> onAbandoned = {});

    void Update() override;
};

} // namespace Corvane::Platform::Auth
