/*
 * Runs timed work as step functions that keep their progress in their own captures between calls.
 * Animate and RunAfterWaits each pair a step, which completes a promise, with a callback that
 * cancels it, and start both through StartStep; the other methods are RunAfterWaits with a
 * particular wait and count.
 */
#include "login/gui/Scheduler.h"

#include "engine/Runtime.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::RoutineWait;

void Scheduler::StartStep(Ruvadi::Engine::RoutineStep step, std::function<void()> onGone)
{
    // The refusal and the abandon callback share one flag, so the caller's promise is failed once at most.
    auto gone = std::make_shared<std::function<void()>>(std::move(onGone));
    const auto fail = [gone]
    {
        // The callback is taken out before it runs, so a second call, even one made from inside
        // it, finds nothing to do.
        if (*gone)
            std::exchange(*gone, {})();
    };
    if (StartRoutine(std::move(step), fail) == kRefused)
        fail();
}

Promises::Future<> Scheduler::Animate(float time, std::function<void(float)> parametricFunc)
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    StartStep(
        [this, time, f = std::move(parametricFunc), promise, t = 0.0f, begun = false]() mutable -> RoutineWait
        {
            // The first step only shows the start value; time is added from the second step on.
            // With a time of 0.5 and frames of 0.25, f gets 0, 0.5 and 1.
            if (!begun)
            {
                begun = true;
                f(0.0f);
                return RoutineWait::EndOfFrame();
            }
            // A time of 0 or less (or not a number) has nothing to spread over: it is over at the first frame end.
            t = time > 0.0f && std::isfinite(time) ? t + GetRuntime().DeltaTime() / time : 1.0f;
            // A long frame can carry t past 1, so the last call passes exactly 1 instead of t, and
            // the future succeeds after it.
            if (t >= 1.0f)
            {
                f(1.0f);
                promise.CompleteSucceeded();
                return RoutineWait::Finish();
            }
            f(t);
            return RoutineWait::EndOfFrame();
        },
        [promise]() mutable { Cancel(promise); });
    return future;
}

Promises::Future<> Scheduler::RunAfterWaits(int waits, RoutineWait wait, std::function<void()> action)
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    StartStep(
        [waits, wait = std::move(wait), action = std::move(action), promise, done = 0]() mutable -> RoutineWait
        {
            // With waits = 2 the step returns the wait twice and runs the action on its third
            // call; with 0 the first call already does.
            if (done < waits)
            {
                ++done;
                return wait;
            }
            if (action)
                action();
            promise.CompleteSucceeded();
            return RoutineWait::Finish();
        },
        [promise]() mutable { Cancel(promise); });
    return future;
}

Promises::Future<> Scheduler::RunActionInSeconds(float seconds, std::function<void()> action)
{
    return RunAfterWaits(1, RoutineWait::ForSeconds(seconds), std::move(action));
}

Promises::Future<> Scheduler::RunNextFrame(std::function<void()> action)
{
    return RunInFrames(1, std::move(action));
}

Promises::Future<> Scheduler::RunInFrames(int frames, std::function<void()> action)
{
    return RunAfterWaits(frames, RoutineWait::EndOfFrame(), std::move(action));
}

} // namespace Corvane::Platform::GuiFrameworkCommon
