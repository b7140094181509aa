#pragma once
// The delayed-run utility of the platform service libraries: a hidden, engine-owned object (one per library, named
// by ObjectName) that runs per-frame routines. It is made on first use and kept over scene loads; destroying it
// stops its routines (their futures never complete) and the next use makes a new one. Delays are seconds of game
// time. Main thread only.
//
//     PelvoCoroutineUtil::RunFuncInSeconds<int>(2, [] { return 7; }).OnSucceeded([](int v) { ... }).Dispose();

#include "engine/RoutineHost.h"
#include "login/auth/ChannelLog.h"
#include "login/auth/SceneHost.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::ServiceClients
{

template <Auth::ChannelName Name> class ServiceCoroutineUtil final : public Ruvadi::Engine::RoutineHost
{
public:
    static constexpr const char* ObjectName = Name.Text;

    // The host, made when there is none (or it was destroyed).
    static ServiceCoroutineUtil& Instance()
    {
        return Auth::FindOrCreateSceneHost<ServiceCoroutineUtil>(ObjectName, Auth::HostLifetime::Persistent);
    }

    static Ruvadi::Engine::RoutineId RunCoroutine(Ruvadi::Engine::RoutineStep work)
    {
        return Instance().StartRoutine(std::move(work));
    }

    // No handle, or no host any more: nothing to stop (a routine stops with its host).
    static void EndCoroutine(std::optional<Ruvadi::Engine::RoutineId> handle)
    {
        if (!handle)
            return;
        if (auto* host = Auth::FindSceneHost<ServiceCoroutineUtil>(ObjectName))
            host->StopRoutine(*handle);
    }

    // Waits the seconds of game time, runs the action, then succeeds the future; an action that throws fails it.
    static Promises::Future<> RunActionInSeconds(double seconds, std::function<void()> toRun)
    {
        Promises::Future<> future;
        auto promise = Promises::Promise<>::Create(future);
        RunAfter(seconds,
                 [promise, toRun = std::move(toRun)]() mutable
                 {
                     Complete(promise,
                              [&]
                              {
                                  toRun ? toRun() : void();
                                  promise.CompleteSucceeded();
                              });
                 });
        return future;
    }

    // Waits the seconds of game time, calls the function and succeeds the future with its result; a function that
    // throws fails the future instead.
    template <typename T> static Promises::Future<T> RunFuncInSeconds(double seconds, std::function<T()> toRun)
    {
        Promises::Future<T> future;
        auto promise = Promises::Promise<T>::Create(future);
        RunAfter(seconds, [promise, toRun = std::move(toRun)]() mutable
                 { Complete(promise, [&] { promise.CompleteSucceeded(toRun()); }); });
        return future;
    }

private:
    static void RunAfter(double seconds, std::function<void()> then)
    {
        RunCoroutine(
            [then = std::move(then), seconds, waited = false]() mutable
            {
                if (!waited)
                {
                    waited = true;
                    return Ruvadi::Engine::RoutineWait::ForSeconds(seconds);
                }
                then();
                return Ruvadi::Engine::RoutineWait::Finish();
            });
    }

    template <typename Promise, typename Work> static void Complete(Promise& promise, Work&& work)
    {
        try
        {
            work();
        }
        catch (const std::exception& e)
        {
            promise.CompleteFailed(Promises::MakeException<std::runtime_error>(e.what()));
        }
        catch (...)
        {
            promise.CompleteFailed(Promises::MakeException<std::runtime_error>("unknown exception"));
        }
    }
};

// The libraries' own objects; the device-lock check runs on the CRM library's.
using PelvoCoroutineUtil = ServiceCoroutineUtil<"PelvoClientApiCoroutineUtil">;
using QuorrinCoroutineUtil = ServiceCoroutineUtil<"QuorrinClientApiCoroutineUtil">;

} // namespace Corvane::Platform::ServiceClients
