#pragma once
// Decoration of the rift rescue scene: every few seconds of physics time it launches a pooled object from its own
// position toward a marker, pushed by an impulse and pulled by gravity, and after a while stops it and hands it to
// its destroyers (which give it back to its pool). Nothing of the game reads it. An engine component of the rift
// rescue content; main thread only.
//
//     auto& stars = sky.AddComponent<RiftRescueShootingStarEmitter>();
//     stars.Configure({.Frequency = 4, .Speed = 9, .MaxTimeAlive = 3, .DirectionFromEmitter = marker,
//                      .ShootingStarObject = starTemplate});

#include "engine/FixedStepBehaviour.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueShootingStarEmitter final : public Engine::FixedStepBehaviour
{
public:
    static constexpr std::int32_t kPoolCount = 8;

    // What the content sets.
    struct Settings
    {
        float Frequency = 4.0f;                 // seconds of physics time between launches
        float Speed = 9.0f;                     // the impulse along the launch direction
        float MaxTimeAlive = 3.0f;              // seconds of game time before a star is stopped and removed
        Engine::ObjectRef DirectionFromEmitter; // the marker the stars head for
        Engine::WeakRef<Boot::Services::PoolObject> ShootingStarObject; // the template, keying its pool
    };

    // Takes the content's values (once) and makes the pool of 8 for the star template.
    void Configure(Settings settings);
    [[nodiscard]] std::size_t StarsInFlight() const { return m_flights.size(); }
    [[nodiscard]] std::int32_t Launches() const { return m_launches; }

protected:
    void OnGone() override;
    void FixedStep(float stepSeconds) override;
    void Update() override;

private:
    struct Flight
    {
        Engine::ObjectRef Star;
        float Elapsed = 0.0f; // game seconds since the launch
    };

    void Launch(Engine::Vector3 from, Engine::Vector3 direction);
    void Land(Engine::GameObject& star) const;

    Settings m_settings;
    float _secondsPassed = 0.0f;
    std::vector<Flight> m_flights;
    std::int32_t m_launches = 0;
    bool m_pooled = false;
};

} // namespace Ruvadi::Activities::RiftRescue
