#pragma once
// A colour gradient: colour keys and alpha keys over time 0 to 1, blended linearly between keys and held at the
// ends. The default gradient is opaque white from 0 to 1, as a newly made gradient of the engine. A value type.
//
//     Gradient fade({{Color::White(), 0.0f}, {Color::Red(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
//     const Color halfway = fade.Evaluate(0.5f);

#include "engine/Color.h"

#include <vector>

namespace Ruvadi::Engine
{

struct GradientColorKey
{
    Color Value = Color::White(); // its alpha is not used
    float Time = 0.0f;
};

struct GradientAlphaKey
{
    float Alpha = 1.0f;
    float Time = 0.0f;
};

class Gradient
{
public:
    Gradient();
    // Keys are sorted by time; an empty list of either kind reads as the default's.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Time outside 0 to 1 (or not finite) is clamped.
    [[nodiscard]] Color Evaluate(float time) const;
    [[nodiscard]] const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
    [[nodiscard]] const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

} // namespace Ruvadi::Engine
