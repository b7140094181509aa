#pragma once
// Small per-frame helpers as routines on a component: an animation parameter from 0 to 1, an action after seconds
// of game time or after some frame ends. Each routine's first step runs inside the call that starts it, and each
// gives a future that succeeds when its work is done; when the component goes (or its object goes inactive) before
// that, the future fails with a cancellation instead of never completing. Main thread only.
//
//     auto& scheduler = object.AddComponent<Scheduler>();
//     scheduler.RunInFrames(2, [&] { Relayout(); }).Dispose();
//     scheduler.Animate(0.3f, [&](float t) { group.SetAlpha(t); }).Dispose();

#include "engine/RoutineHost.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <functional>
#include <memory>

namespace Corvane::Platform::GuiFrameworkCommon
{

class Scheduler final : public Ruvadi::Engine::RoutineHost
{
public:
    // f(0) now; after each frame end the parameter grows by the frame's game time over `time`; f(1) exactly once
    // it reaches 1. A time of 0 or less reaches 1 at the first frame end.
    [[nodiscard]] Promises::Future<> Animate(float time, std::function<void(float)> parametricFunc);
    // After `seconds` of game time (the next frame at the earliest): the action, if any.
    [[nodiscard]] Promises::Future<> RunActionInSeconds(float seconds, std::function<void()> action);
    // After `seconds` of game time: the function's result.
    template <typename T> [[nodiscard]] Promises::Future<T> RunFuncInSeconds(float seconds, std::function<T()> func)
    {
        Promises::Future<T> future;
        auto promise = Promises::Promise<T>::Create(future);
        StartStep(
            [seconds, func = std::move(func), promise, waited = false]() mutable -> Ruvadi::Engine::RoutineWait
            {
                if (!waited)
                {
                    waited = true;
                    return Ruvadi::Engine::RoutineWait::ForSeconds(seconds);
                }
                promise.CompleteSucceeded(func());
                return Ruvadi::Engine::RoutineWait::Finish();
            },
            [promise]() mutable { Cancel(promise); });
        return future;
    }
    // RunInFrames(1, action): after the end of this frame.
    [[nodiscard]] Promises::Future<> RunNextFrame(std::function<void()> action);
    // After `frames` frame ends: the action, if any. With frames ≤ 0 the action runs inside the call.
    [[nodiscard]] Promises::Future<> RunInFrames(int frames, std::function<void()> action);

private:
    // Waits `waits` times (none when 0 or less), then runs the action and succeeds.
    [[nodiscard]] Promises::Future<> RunAfterWaits(int waits, Ruvadi::Engine::RoutineWait wait,
                                                   std::function<void()> action);
    // Starts the routine; when the host refuses it, or abandons it later, onGone runs (once).
    void StartStep(Ruvadi::Engine::RoutineStep step, std::function<void()> onGone);
    template <typename P> static void Cancel(P& promise)
    {
        promise.CompleteFailed(std::make_shared<Promises::PromiseCancelledException>());
    }
};

} // namespace Corvane::Platform::GuiFrameworkCommon
