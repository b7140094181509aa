#pragma once
// Sizes and points authored against a reference resolution, scaled to the screen the engine reports now (pixels).
// Made by its users with their own reference; main thread only.
//
//     const UIScalingHelper scaling({1080.0f, 1920.0f});
//     const float margin = scaling.GetFixedPixelValueFromWidth(24.0f);

#include "engine/Vector2.h"

namespace Ruvadi::Engine
{
class Camera;
}

namespace Ruvadi::Protos::Common
{
class Vector2Data;
}

namespace Ruvadi::UI::Framework
{

class UIScalingHelper
{
public:
    explicit UIScalingHelper(Engine::Vector2 resolution) : _referenceResolution(resolution) {}

    // The share of the reference width (clamped to 0..1) as a screen x through the camera's viewport.
    [[nodiscard]] float GetFixedValueFromScreenWidth(float pixels, const Engine::Camera& camera) const;
    [[nodiscard]] Engine::Vector2 GetFixedScreenPoint(Engine::Vector2 point) const;
    [[nodiscard]] Engine::Vector2 GetFixedScreenPoint(const Protos::Common::Vector2Data& point) const;
    [[nodiscard]] float GetFixedPixelValueFromWidth(float pixels) const;
    [[nodiscard]] float GetFixedPixelValueFromHeight(float pixels) const;
    [[nodiscard]] Engine::Vector2 GetFixedSizeFromWidth(Engine::Vector2 size) const;

private:
    Engine::Vector2 _referenceResolution;
};

} // namespace Ruvadi::UI::Framework
