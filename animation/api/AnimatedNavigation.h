#pragma once
// The navigation animation component on a character's root object: it turns the world velocity and heading that
// navigation feeds it into the destination locomotion speed (the root's local x and z) and the destination
// rotation that the character's locomotion animation blends towards. The animation library drives the animation
// from these destinations (its AnimatedNavigation derives from this one); what is here is what the callers rely on.
// Main thread only.
//
//     auto& navigation = root.AddComponent<AnimatedNavigation>();
//     navigation.TargetObject = &character;
//     navigation.Init();
//     navigation.OnMovementChanged(velocity);   // world units per second

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cmath>

namespace Ruvadi::Animation
{

class AnimatedNavigation : public Engine::Component
{
public:
    // World velocities are divided by this before they become locomotion speeds.
    static constexpr float kVelocityDivisor = 10.0f;

    // The animated character object; set before Init. Borrowed from the scene.
    Engine::GameObject* TargetObject = nullptr;
    // A local speed shorter than this (after the division) counts as standing still.
    float _minimumSpeedThreshold = 0.02f;

    // Initialises the locomotion animation when a target object is set; does nothing without one.
    virtual void Init()
    {
        if (TargetObject != nullptr)
            m_initialised = true;
    }
    [[nodiscard]] bool IsInitialised() const { return m_initialised; }

    // A world-space velocity: divided by kVelocityDivisor and turned into this object's local direction; below the
    // threshold it is zero. Its local x and z become the destination locomotion speed. A velocity that is not
    // finite counts as zero, so one bad frame cannot leave the animation at an infinite speed.
    virtual void OnMovementChanged(Engine::Vector3 speed)
    {
        const Engine::Vector3 scaled = speed / kVelocityDivisor;
        if (!std::isfinite(scaled.x) || !std::isfinite(scaled.y) || !std::isfinite(scaled.z))
        {
            m_destinationSpeed = {};
            return;
        }
        const Engine::Vector3 local = Owner().GetTransform().Rotation().Inverse() * scaled;
        m_destinationSpeed =
            local.Magnitude() < _minimumSpeedThreshold ? Engine::Vector2() : Engine::Vector2(local.x, local.z);
    }
    // The destination rotation in degrees.
    virtual void OnRotationChanged(float rotation) { m_destinationRotation = rotation; }

    [[nodiscard]] Engine::Vector2 DestinationLocomotionSpeed() const { return m_destinationSpeed; }
    [[nodiscard]] float DestinationRotation() const { return m_destinationRotation; }

private:
    bool m_initialised = false;
    Engine::Vector2 m_destinationSpeed;
    float m_destinationRotation = 0.0f;
};

} // namespace Ruvadi::Animation
