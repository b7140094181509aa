#pragma once
// The delayed-run utility of the platform service libraries: a hidden, engine-owned object (one per library, named
// by ObjectName) that runs per-frame routines. It is made on first use, kept over scene loads or left in the scene
// that is current then (Lifetime); destroying it stops its routines, whose futures then fail with a cancellation
// that names the routine (a caller is never left waiting), and the next use makes a new one. Delays are seconds of
// game time; even a delay of 0 completes in a later frame, never inside the call. Main thread only.
//
//     PelvoCoroutineUtil::RunFuncInSeconds<int>(2, [] { return 7; }).OnSucceeded([](int v) { ... }).Dispose();

#include "engine/RoutineHost.h"
#include "login/auth/ChannelLog.h"
#include "login/auth/SceneHost.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::ServiceClients
{

// The failure of a delayed run whose host went before the wait was over (or refused to start it).
class RoutineAbandonedException : public Promises::PromiseCancelledException
{
public:
    explicit RoutineAbandonedException(std::string message) : m_message(std::move(message)) {}
    [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

template <Auth::ChannelName Name, Auth::HostLifetime Lifetime = Auth::HostLifetime::Persistent>
class ServiceCoroutineUtil final : public Ruvadi::Engine::RoutineHost
{
public:
    static constexpr const char* ObjectName = Name.Text;

    // The host, made when there is none (or it was destroyed).
    static ServiceCoroutineUtil& Instance()
    {
        return Auth::FindOrCreateSceneHost<ServiceCoroutineUtil>(ObjectName, Lifetime);
    }

    // onAbandoned runs when the host stops the routine before it finished (the host destroyed or deactivated).
    static Ruvadi::Engine::RoutineId RunCoroutine(Ruvadi::Engine::RoutineStep work,
                                                  std::function<void()> onAbandoned = {})
    {
        return Instance().StartRoutine(std::move(work), std::move(onAbandoned));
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
        RunAfter(
            seconds,
            [promise, toRun = std::move(toRun)]() mutable
            {
                Complete(promise,
                         [&]
                         {
                             toRun ? toRun() : void();
                             promise.CompleteSucceeded();
                         });
            },
            [promise]() mutable { promise.CompleteFailed(Abandoned()); });
        return future;
    }

    // Waits the seconds of game time, calls the function and succeeds the future with its result; a function that
    // throws fails the future instead.
    template <typename T> static Promises::Future<T> RunFuncInSeconds(double seconds, std::function<T()> toRun)
    {
        Promises::Future<T> future;
        auto promise = Promises::Promise<T>::Create(future);
        RunAfter(
            seconds,
            [promise, toRun = std::move(toRun)]() mutable
            { Complete(promise, [&] { promise.CompleteSucceeded(toRun()); }); },
            [promise]() mutable { promise.CompleteFailed(Abandoned()); });
        return future;
    }

private:
    // The delayed run: one wait of game time, then the work. A host that refuses the routine (its object
    // inactive) gives it up at once.
    static void RunAfter(double seconds, std::function<void()> then, std::function<void()> onAbandoned)
    {
        const auto id = RunCoroutine(
            [then = std::move(then), seconds, waited = false]() mutable
            {
                if (!waited)
                {
                    waited = true;
                    return Ruvadi::Engine::RoutineWait::ForSeconds(seconds);
                }
                then();
                return Ruvadi::Engine::RoutineWait::Finish();
            },
            onAbandoned);
        if (id == kRefused)
            onAbandoned();
    }

    [[nodiscard]] static Promises::ExceptionPtr Abandoned()
    {
        return Promises::MakeException<RoutineAbandonedException>(std::string(ObjectName) +
                                                                  ": DelayedRun was stopped before its wait was over");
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
