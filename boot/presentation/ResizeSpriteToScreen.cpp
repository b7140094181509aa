/*
 * Measures the sprite at unit scale, derives the view's size in world units from the camera and
 * the screen, and stores the ratio of the two as the scale.
 */
#include "boot/presentation/ResizeSpriteToScreen.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

#include <cmath>

namespace Ruvadi::Boot::Presentation
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("presentation.resize_sprite_to_screen", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

void ResizeSpriteToScreen::Start()
{
    const auto* sprite = Owner().GetComponent<Engine::SpriteRenderer>();
    if (sprite == nullptr)
        return;
    Engine::Transform& transform = Owner().GetTransform();
    // Reset before the later checks, so empty bounds or no main camera leave the scale at 1.
    transform.LocalScale = {1.0f, 1.0f, 1.0f};
    const Engine::Vector2 size = sprite->SpriteBoundsSize();
    // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
    {
        Log().Warning("'{0}': the sprite's bounds are empty; the scale stays (1, 1, 1)", Owner().Name());
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main(GetRuntime());
    if (camera == nullptr)
        return;
    const auto& screen = GetRuntime().Screen();
    const float height = 2.0f * camera->OrthographicSize;
    // Orthographic size 5 on a 1920 by 1080 screen gives height 10 and width about 17.78; a 2 by 2
    // sprite is then scaled to about (8.89, 5).
    const float width = height / static_cast<float>(screen.Height) * static_cast<float>(screen.Width);
    transform.LocalScale = {width / size.x, height / size.y, 1.0f};
}

} // namespace Ruvadi::Boot::Presentation
