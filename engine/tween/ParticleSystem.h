#pragma once
// A particle system as timed data: it plays for its duration (a looping one until stopped), emits while it plays,
// keeps its particles alive for their lifetime after emission stops, pauses, and can be simulated ahead by a time.
// Its children are the particle systems on the objects below its own. Play on awake starts it when it is first
// enabled. Start colour, speed and the speed multiplier are recorded; nothing is drawn. The animation step
// (AnimationDriver) advances it on game time or, when asked, on real time. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"

#include <functional>

namespace Ruvadi::Engine
{

class ParticleSystem final : public Component
{
public:
    struct MainModule
    {
        double Duration = 5.0; // seconds of one emission cycle
        bool Loop = true;
        bool PlayOnAwake = true;
        bool UseUnscaledTime = false;
        double StartLifetime = 5.0; // seconds a particle lives
        Color StartColor = Color::White();
        float StartSpeed = 5.0f;
        // Scales the start speed of every particle emitted from now on; the speed a particle leaves with is
        // StartSpeed × StartSpeedMultiplier.
        float StartSpeedMultiplier = 1.0f;
        // How fast the system runs against its clock: 2 plays a cycle in half the time, 0 holds it where it is. A
        // value below 0 or not finite runs as 0.
        float SimulationSpeed = 1.0f;

        [[nodiscard]] float EmissionSpeed() const { return StartSpeed * StartSpeedMultiplier; }
    };
    enum class StopBehavior
    {
        StopEmitting,
        StopEmittingAndClear,
    };
    enum class ChildMode
    {
        Self,
        WithChildren,
    };

    MainModule Main;

    void Play(ChildMode children = ChildMode::WithChildren);
    void Stop(ChildMode children = ChildMode::WithChildren, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(ChildMode children = ChildMode::WithChildren);
    void Clear(ChildMode children = ChildMode::WithChildren);
    // Advances by t as if playing (from the start when restart) and leaves the system paused.
    void Simulate(double t, ChildMode children = ChildMode::WithChildren, bool restart = true);

    [[nodiscard]] bool IsPlaying() const { return m_state == State::Playing; }
    [[nodiscard]] bool IsPaused() const { return m_state == State::Paused; }
    [[nodiscard]] bool IsStopped() const { return m_state == State::Stopped; }
    [[nodiscard]] bool IsEmitting() const { return m_state == State::Playing && m_emitting; }
    // Playing, or particles still alive after emission stopped.
    [[nodiscard]] bool IsAlive() const { return m_state != State::Stopped || m_particlesLeft > 0; }
    // Seconds into the current cycle.
    [[nodiscard]] double Time() const { return m_time; }

    // The animation step.
    void Advance(double gameSeconds, double unscaledSeconds);

protected:
    void OnEnable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };
    void ForEach(ChildMode children, const std::function<void(ParticleSystem&)>& action);
    void Run(double seconds);

    State m_state = State::Stopped;
    bool m_emitting = false;
    bool m_playedOnAwake = false;
    double m_time = 0;
    double m_particlesLeft = 0; // seconds the last particles still live
};

} // namespace Ruvadi::Engine
