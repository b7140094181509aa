/*
 * Scales authored lengths by the ratio of the current screen to the reference resolution, each
 * axis on its own. The screen is read on every call, so results follow a resize but should not be
 * stored across one. Both reference components must be non-zero, because they are divisors.
 */
#include "ui/framework/controls/UIScalingHelper.h"

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "protocol/core/DataStructs.msg.h"

#include <algorithm>

namespace Ruvadi::UI::Framework
{

namespace
{

const Engine::ScreenInfo& Screen()
{
    return Core::Singleton<Engine::Runtime>::Require().Screen();
}

} // namespace

// With a reference width of 1080, 540 pixels is a share of 0.5; a viewport starting at 100 and 800
// wide then gives 500.
float UIScalingHelper::GetFixedValueFromScreenWidth(float pixels, const Engine::Camera& camera) const
{
    const float share = std::clamp(pixels / _referenceResolution.x, 0.0f, 1.0f);
    const Engine::Rect area = camera.PixelRect();
    return area.x + share * area.width;
}

Engine::Vector2 UIScalingHelper::GetFixedScreenPoint(Engine::Vector2 point) const
{
    return {GetFixedPixelValueFromWidth(point.x), GetFixedPixelValueFromHeight(point.y)};
}

Engine::Vector2 UIScalingHelper::GetFixedScreenPoint(const Protos::Common::Vector2Data& point) const
{
    return GetFixedScreenPoint(Engine::Vector2(point.X, point.Y));
}

// 24 pixels against a reference width of 1080 become 48 on a screen 2160 wide.
float UIScalingHelper::GetFixedPixelValueFromWidth(float pixels) const
{
    return pixels / _referenceResolution.x * static_cast<float>(Screen().Width);
}

float UIScalingHelper::GetFixedPixelValueFromHeight(float pixels) const
{
    return pixels / _referenceResolution.y * static_cast<float>(Screen().Height);
}

Engine::Vector2 UIScalingHelper::GetFixedSizeFromWidth(Engine::Vector2 size) const
{
    return GetFixedScreenPoint(size);
}

} // namespace Ruvadi::UI::Framework
