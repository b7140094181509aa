/*
 * Tracks a particle system's clock and state without modelling single particles: the time in its
 * cycle, and the seconds its last particles still live. Play, Stop, Pause, Clear and Simulate
 * apply one change through ForEach, to this system and, if asked, to those below it. Advance
 * scales a step and passes it to Run, which moves the clock or drains the remaining lifetime.
 */
#include "engine/tween/ParticleSystem.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

// Depth first, and without the starting object's own components, so ForEach does not reach a
// second system on the same object.
void CollectBelow(Transform& transform, const std::function<void(ParticleSystem&)>& action)
{
    for (Transform* child : transform.Children())
    {
        for (const auto& component : child->Owner().Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get()))
                action(*system);
        CollectBelow(*child, action);
    }
}

// Turns negative, infinite and NaN times into 0, so they never reach the clock arithmetic in Run.
double Checked(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

} // namespace

void ParticleSystem::ForEach(ChildMode children, const std::function<void(ParticleSystem&)>& action)
{
    action(*this);
    if (children == ChildMode::WithChildren)
        CollectBelow(Owner().GetTransform(), action);
}

void ParticleSystem::Play(ChildMode children)
{
    ForEach(children,
            [](ParticleSystem& system)
            {
                // Only a stopped system starts over; a paused one goes on from its current time.
                if (system.m_state == State::Stopped)
                    system.m_time = 0;
                system.m_state = State::Playing;
                system.m_emitting = true;
            });
}

void ParticleSystem::Stop(ChildMode children, StopBehavior behavior)
{
    ForEach(children,
            [behavior](ParticleSystem& system)
            {
                // The lifetime starts counting when the system leaves playing or paused. A
                // repeated Stop does not renew it: with a lifetime of 5, a second call 2 seconds
                // later still leaves 3.
                if (system.m_state != State::Stopped)
                    system.m_particlesLeft =
                        behavior == StopBehavior::StopEmittingAndClear ? 0.0 : Checked(system.Main.StartLifetime);
                else if (behavior == StopBehavior::StopEmittingAndClear)
                    system.m_particlesLeft = 0;
                system.m_state = State::Stopped;
                system.m_emitting = false;
                system.m_time = 0;
            });
}

void ParticleSystem::Pause(ChildMode children)
{
    ForEach(children,
            [](ParticleSystem& system)
            {
                // A stopped system stays stopped, so its remaining particles keep draining.
                if (system.m_state == State::Playing)
                    system.m_state = State::Paused;
            });
}

void ParticleSystem::Clear(ChildMode children)
{
    ForEach(children, [](ParticleSystem& system) { system.m_particlesLeft = 0; });
}

void ParticleSystem::Simulate(double t, ChildMode children, bool restart)
{
    ForEach(children,
            [t, restart](ParticleSystem& system)
            {
                // A stopped system starts from 0 even without restart; otherwise t adds to the
                // time already reached.
                if (restart || system.m_state == State::Stopped)
                {
                    system.m_time = 0;
                    system.m_particlesLeft = 0;
                }
                // Run moves the clock only while playing. It may also stop a system that does not
                // loop, and such a system is not turned to paused afterwards.
                system.m_state = State::Playing;
                system.m_emitting = true;
                system.Run(Checked(t));
                if (system.m_state == State::Playing)
                    system.m_state = State::Paused;
            });
}

void ParticleSystem::Run(double seconds)
{
    if (m_state != State::Playing)
    {
        m_particlesLeft = std::max(0.0, m_particlesLeft - seconds);
        return;
    }
    const double duration = Checked(Main.Duration);
    if (Main.Loop)
    {
        // Wraps within the cycle: 4.5 + 1 in a cycle of 5 gives 0.5. A zero duration stays at 0,
        // as fmod by 0 is NaN.
        m_time = duration > 0 ? std::fmod(m_time + seconds, duration) : 0.0;
        return;
    }
    if (m_emitting)
    {
        m_time += seconds;
        if (m_time < duration)
            return;
        // The emission is over; what it emitted lives on for its lifetime from here.
        const double over = m_time - duration;
        m_time = duration;
        m_emitting = false;
        m_particlesLeft = Checked(Main.StartLifetime);
        // The rest of the step counts against the lifetime: at 4.8 of 5, a step of 0.5 leaves 0.3
        // to take from it.
        seconds = over;
    }
    m_particlesLeft = std::max(0.0, m_particlesLeft - seconds);
    if (m_particlesLeft <= 0)
        m_state = State::Stopped;
}

void ParticleSystem::Advance(double gameSeconds, double unscaledSeconds)
{
    if (m_state == State::Paused)
        return;
    const double speed =
        std::isfinite(Main.SimulationSpeed) && Main.SimulationSpeed > 0.0f ? Main.SimulationSpeed : 0.0;
    Run(Checked(Main.UseUnscaledTime ? unscaledSeconds : gameSeconds) * speed);
}

void ParticleSystem::OnEnable()
{
    // The flag makes this happen once, so enabling the object again does not restart the system.
    // Systems below start from their own OnEnable.
    if (Main.PlayOnAwake && !m_playedOnAwake)
    {
        m_playedOnAwake = true;
        Play(ChildMode::Self);
    }
}

} // namespace Ruvadi::Engine
