#include "login/gui/GuiTransition.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "login/gui/GuiFrameworkLog.h"
#include "platform/promises/PromiseUtil.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::RoutineStep;
using Ruvadi::Engine::RoutineWait;

namespace
{
// Negative and non-finite times are refused: they would never end a wait or a play.
bool IsUsableSeconds(float seconds)
{
    return std::isfinite(seconds) && seconds >= 0.0f;
}
} // namespace

void GuiTransition::SetStartDelay(float seconds)
{
    if (!IsUsableSeconds(seconds))
    {
        GuiFrameworkLog::Error("transition on '{0}': start delay {1} refused", Owner().Name(), seconds);
        return;
    }
    m_startDelay = seconds;
}

void GuiTransition::SetDuration(float seconds)
{
    if (!IsUsableSeconds(seconds))
    {
        GuiFrameworkLog::Error("transition on '{0}': duration {1} refused", Owner().Name(), seconds);
        return;
    }
    m_duration = seconds;
}

Promises::Future<> GuiTransition::Play()
{
    if (m_runRoutine.has_value() && IsRunning(*m_runRoutine))
        return Promises::PromiseUtil::GetSucceededFuture();
    m_runRoutine.reset();
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    m_completionPromise = promise;
    ++m_playId;
    const Ruvadi::Engine::RoutineId id = StartRoutine(RunTransition(std::move(promise)));
    if (id == kRefused)
        CompletePending(); // an inactive screen cannot animate: its play ends at once instead of never
    else if (IsRunning(id))
        m_runRoutine = id; // a play without delay and duration has ended inside the call
    return future;
}

void GuiTransition::Stop()
{
    if (m_runRoutine.has_value())
    {
        StopRoutine(*m_runRoutine);
        m_runRoutine.reset();
    }
    CompletePending();
}

void GuiTransition::ForceCompletePromise()
{
    CompletePending();
}

void GuiTransition::CompletePending()
{
    if (!m_completionPromise.has_value())
        return;
    auto promise = std::move(*m_completionPromise);
    m_completionPromise.reset();
    promise.CompleteSucceeded();
}

RoutineStep GuiTransition::TimedRoutine(Promises::Promise<> completionPromise, std::function<void()> prepare,
                                        std::function<void(float)> atProgress, std::function<void()> atEnd)
{
    enum class Phase
    {
        Prepare,
        Delay,
        Run,
    };
    struct State
    {
        Phase Now = Phase::Prepare;
        float T = 0.0f;
    };
    // The promise is the one this play keeps in m_completionPromise; every completion goes through
    // CompletePending, so whichever of the end, Stop, ForceCompletePromise or the destruction comes first
    // completes it and the others find nothing pending.
    (void)completionPromise;
    auto state = std::make_shared<State>();
    const float delay = m_startDelay;
    const float duration = m_duration;
    const std::uint64_t playId = m_playId;
    // The routine lives on this component and goes with it, so holding this is safe.
    return [this, state, delay, duration, playId, prepare = std::move(prepare), atProgress = std::move(atProgress),
            atEnd = std::move(atEnd)]() -> RoutineWait
    {
        if (state->Now == Phase::Prepare)
        {
            prepare();
            state->Now = Phase::Delay;
            if (delay > 0.0f)
                return RoutineWait::ForSeconds(delay);
        }
        if (state->Now == Phase::Delay)
            state->Now = Phase::Run; // the first value is set in the frame in which the delay ends
        else
            state->T += GetRuntime().UnscaledDeltaTime();
        if (state->T >= duration)
        {
            atEnd();
            m_runRoutine.reset();
            if (playId == m_playId)
                CompletePending();
            return RoutineWait::Finish();
        }
        atProgress(state->T / duration);
        return RoutineWait::NextFrame();
    };
}

void GuiTransition::OnDisable()
{
    Stop();
    RoutineHost::OnDisable();
}

void GuiTransition::OnDestroy()
{
    if (m_runRoutine.has_value())
        StopRoutine(*m_runRoutine);
    m_runRoutine.reset();
    CompletePending();
    RoutineHost::OnDestroy();
}

} // namespace Corvane::Platform::GuiFrameworkCommon
