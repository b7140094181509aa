#pragma once
// The base of the components that animate a screen in or out (AlphaTransition, SlideTransition,
// RelativeSlideTransition). A screen's GuiController plays the transitions on its own object. Play starts the
// concrete transition's routine on this component and gives a future that succeeds when it ends; Stop,
// disabling and destruction complete it early (always with success). Main thread only.
//
//     auto& fade = screen.AddComponent<AlphaTransition>();
//     fade.SetTargetCanvasGroup(group);
//     fade.SetDuration(0.3f);

#include "engine/RoutineHost.h"
#include "login/gui/GuiTransitionType.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Corvane::Platform::GuiFrameworkCommon
{

class GuiTransition : public Ruvadi::Engine::RoutineHost
{
public:
    [[nodiscard]] GuiTransitionType Type() const { return m_type; }
    void SetType(GuiTransitionType type) { m_type = type; }
    // Seconds of game time before the first value is set.
    [[nodiscard]] float StartDelay() const { return m_startDelay; }
    void SetStartDelay(float seconds);
    // Seconds of unscaled time from the first value to the end value.
    [[nodiscard]] float Duration() const { return m_duration; }
    void SetDuration(float seconds);

    // Starts the transition. While one is already running the call gives an already succeeded future and the
    // running play goes on.
    [[nodiscard]] Promises::Future<> Play();
    // Stops the running routine and completes the pending play (success).
    void Stop();
    // Completes the pending play (success); a running routine goes on moving the target.
    void ForceCompletePromise();
    // A routine runs or a play waits to be completed.
    [[nodiscard]] bool IsPlaying() const
    {
        return (m_runRoutine.has_value() && IsRunning(*m_runRoutine)) || m_completionPromise.has_value();
    }

protected:
    // The routine of the concrete transition; it completes the promise when the target has its end value.
    [[nodiscard]] virtual Ruvadi::Engine::RoutineStep RunTransition(Promises::Promise<> completionPromise) = 0;
    // The routine every concrete transition runs: prepare (inside the call that starts it), the start delay in
    // game time (none when 0), then atProgress(t / duration) for t from 0, one step a frame, t growing by the
    // frame's unscaled time, until t reaches the duration: then atEnd, the promise succeeds and the routine ends.
    [[nodiscard]] Ruvadi::Engine::RoutineStep TimedRoutine(Promises::Promise<> completionPromise,
                                                           std::function<void()> prepare,
                                                           std::function<void(float)> atProgress,
                                                           std::function<void()> atEnd);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void CompletePending();

    GuiTransitionType m_type = GuiTransitionType::IN;
    float m_startDelay = 0.0f;
    float m_duration = 0.25f;
    std::optional<Ruvadi::Engine::RoutineId> m_runRoutine;
    std::optional<Promises::Promise<>> m_completionPromise;
    std::uint64_t m_playId = 0; // counts the plays, so a routine completes only its own
};

} // namespace Corvane::Platform::GuiFrameworkCommon
