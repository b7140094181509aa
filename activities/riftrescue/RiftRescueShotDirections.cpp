/*
 * Turns one aim direction into the direction of a single projectile, either by its place in a fan
 * or by chance within a cone. Nothing is kept between calls; Scatter only advances the random
 * source it is handed.
 */
#include "activities/riftrescue/RiftRescueShotDirections.h"

#include "engine/AxisRotation.h"
#include "engine/Quaternion.h"
#include "engine/RandomSource.h"

#include <cmath>
#include <numbers>

namespace Ruvadi::Activities::RiftRescue
{

Engine::Vector3 RiftRescueShotDirections::Spread(Engine::Vector3 aim, std::int32_t index, std::int32_t count,
                                                 float spreadAngle, float spreadRotation)
{
    // Five projectiles over 40 degrees give a step of 10 and angles of -20, -10, 0, 10 and 20. A
    // count below 2 skips the division by zero.
    const float step = count >= 2 ? spreadAngle / static_cast<float>(count - 1) : 0.0f;
    const float angle = spreadAngle * 0.5f - spreadAngle + step * static_cast<float>(index);
    // The right-hand factor acts first: the turn about world up, then the roll about the aim.
    const Engine::Quaternion turn =
        Engine::AngleAxis(spreadRotation, aim) * Engine::AngleAxis(angle, Engine::Vector3::Up());
    return (turn * aim).Normalized();
}

Engine::Vector3 RiftRescueShotDirections::Scatter(Engine::Vector3 aim, float scatterRadius,
                                                  Engine::RandomSource& random)
{
    // The square root spreads the radius evenly over the disc's area.
    const double radius = std::sqrt(random.Value());
    // The radius takes the first draw and the turn the second; swapping them changes the shots a
    // given random sequence produces.
    const double turn = 2.0 * std::numbers::pi * random.Value();
    const Engine::Vector3 local{scatterRadius * static_cast<float>(radius * std::cos(turn)),
                                scatterRadius * static_cast<float>(radius * std::sin(turn)), 1.0f};
    return (Engine::Quaternion::LookRotation(aim, Engine::Vector3::Up()) * local).Normalized();
}

} // namespace Ruvadi::Activities::RiftRescue
