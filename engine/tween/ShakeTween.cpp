/*
 * Shakes a value along a random path of offsets that begins and ends at zero. Setup stores the
 * accessors and limits the options, ReadStart draws the path, and RenderContent interpolates along
 * it and writes the result. Since the path is fixed once drawn, playing backwards retraces the
 * same shake.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/tween/TweenValue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{
namespace
{

// A unit direction turned from base by a random angle of up to maxDegrees about a random axis.
Vector3 TurnRandomly(Vector3 base, float maxDegrees, RandomSource& random)
{
    const Vector3 axis = Vector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    const Vector3 side = Vector3::Cross(base, axis).Normalized();
    const float angle = random.Range(0.0f, maxDegrees) * std::numbers::pi_v<float> / 180.0f;
    // The random axis was zero or parallel to base, which leaves no side to turn toward.
    if (side == Vector3())
        return base;
    return (base * std::cos(angle) + side * std::sin(angle)).Normalized();
}

} // namespace

void ShakeTween::Setup(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
                       const ShakeOptions& options, RandomSource& random)
{
    m_getter = std::move(getter);
    m_setter = std::move(setter);
    m_duration = duration;
    m_options = options;
    m_options.Vibrato = std::max(1, options.Vibrato);
    m_options.Randomness = std::clamp(options.Randomness, 0.0f, 180.0f);
    // Only the address is kept, so the source must still exist when ReadStart draws from it.
    m_random = &random;
}

void ShakeTween::ReadStart()
{
    m_origin = m_getter ? m_getter() : Vector3();
    // Half a second at vibrato 10 gives 5 points: four random offsets between two zeros, six
    // entries in all. With fade-out those four are scaled by 0.8, 0.6, 0.4 and 0.2.
    const int points = std::max(1, static_cast<int>(std::lround(m_duration * m_options.Vibrato)));
    m_path.clear();
    m_path.push_back(Vector3());
    Vector3 direction =
        Vector3(m_random->Range(-1.0f, 1.0f), m_random->Range(-1.0f, 1.0f), m_random->Range(-1.0f, 1.0f)).Normalized();
    if (direction == Vector3())
        direction = Vector3(1.0f, 0.0f, 0.0f);
    for (int i = 1; i < points; ++i)
    {
        // Starting from the opposite direction makes the value swing across its origin; a
        // randomness of 0 keeps it on one line.
        direction = TurnRandomly(-direction, m_options.Randomness, *m_random);
        const float fade = m_options.FadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(points) : 1.0f;
        const Vector3& s = m_options.Strength;
        m_path.emplace_back(direction.x * s.x * fade, direction.y * s.y * fade, direction.z * s.z * fade);
    }
    m_path.push_back(Vector3());
}

void ShakeTween::RenderContent(double c, bool towardEnd, const PlayheadPass& pass)
{
    // An empty path would also make the size()-2 below wrap around.
    if (TargetGone() || m_path.size() < 2)
        return;
    // An ease may overshoot, and without the clamp the index could leave the path.
    const double f = m_duration > 0 ? std::clamp(Shape(c / m_duration), 0.0, 1.0) : (towardEnd ? 1.0 : 0.0);
    const double along = f * static_cast<double>(m_path.size() - 1);
    // At f = 1 with six entries, along is 5; the cap picks segment 4 with fraction 1, so the last
    // entry is reached without reading past it.
    const std::size_t segment = std::min(static_cast<std::size_t>(along), m_path.size() - 2);
    const Vector3 offset = TweenValue<Vector3>::Lerp(m_path[segment], m_path[segment + 1], along - segment);
    // Added to the stored origin, not the current value, so offsets do not pile up and both ends
    // land on the origin.
    Vector3 value = m_origin + offset;
    if (m_options.Snapping)
        value = TweenValue<Vector3>::Snap(value);
    if (m_setter)
        m_setter(value);
    if (pass.Callbacks)
        Fire(m_onUpdate, "update handler");
}

void ShakeTween::ClearContent()
{
    m_getter = nullptr;
    m_setter = nullptr;
    m_random = nullptr;
    m_options = ShakeOptions{};
    m_duration = 0;
    m_origin = Vector3();
    m_path.clear();
}

} // namespace Ruvadi::Engine
