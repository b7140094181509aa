#pragma once
// A light component. The renderer draws unlit: the scene's sun (RenderSettings::Sun, else the first enabled
// directional light) tints what world cameras draw by its colour times its intensity (docs/Rendering.md); the
// direction is the object's rotation, read by features (the sun's angles of the day), not by the renderer. Main
// thread only.

#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>

namespace Ruvadi::Engine
{

enum class LightType
{
    Spot = 0,
    Directional = 1,
    Point = 2,
};

class Light final : public Component
{
public:
    LightType Type = LightType::Directional;
    Color LightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float Intensity = 1.0f;
    // The engine layers the light lights (bit n: layer n); every layer unless narrowed.
    std::uint32_t CullingMask = 0xFFFFFFFFu;
};

} // namespace Ruvadi::Engine
