#include "engine/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

// The index of the key at or after t, with the interpolation weight from the key before it.
template <typename Key> std::pair<std::size_t, float> Segment(const std::vector<Key>& keys, float t)
{
    if (t <= keys.front().Time)
        return {0, 1.0f};
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].Time)
        {
            const float span = keys[i].Time - keys[i - 1].Time;
            return {i, span > 0.0f ? (t - keys[i - 1].Time) / span : 1.0f};
        }
    return {keys.size() - 1, 1.0f};
}

float Mix(float a, float b, float w)
{
    return a + (b - a) * w;
}

} // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : m_colorKeys(std::move(colorKeys)), m_alphaKeys(std::move(alphaKeys))
{
    if (m_colorKeys.empty())
        m_colorKeys = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    if (m_alphaKeys.empty())
        m_alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    std::stable_sort(m_colorKeys.begin(), m_colorKeys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.Time < b.Time; });
    std::stable_sort(m_alphaKeys.begin(), m_alphaKeys.end(),
                     [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.Time < b.Time; });
}

Color Gradient::Evaluate(float time) const
{
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, 1.0f) : 0.0f;
    const auto [ci, cw] = Segment(m_colorKeys, t);
    const Color& to = m_colorKeys[ci].Value;
    const Color& from = m_colorKeys[ci == 0 ? 0 : ci - 1].Value;
    const auto [ai, aw] = Segment(m_alphaKeys, t);
    const float alphaTo = m_alphaKeys[ai].Alpha;
    const float alphaFrom = m_alphaKeys[ai == 0 ? 0 : ai - 1].Alpha;
    return {Mix(from.r, to.r, cw), Mix(from.g, to.g, cw), Mix(from.b, to.b, cw), Mix(alphaFrom, alphaTo, aw)};
}

} // namespace Ruvadi::Engine
