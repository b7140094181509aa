#pragma once
// A partial description of the shaped panel through which a cinematic camera's render texture shows its picture:
// each value has a key flag, and only the values whose flag is set override what the render texture holds. A new
// setting overrides only the border (30 pixels); its other values are the neutral ones. The value of the actors'
// MaskSetting attribute; plain data, copied by value.
//
//     MaskSetting panel;                 // a 30-pixel white border
//     panel.KeyMaskMode = true;
//     panel.MaskMode = RectangleShaderMaskMode::SkewRectangularRight;

#include "engine/Color.h"

#include <memory>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::Cinematics
{

// The panel's shape. Numbers as the cutscene data stores them; a number outside 0 to 4 selects no shape.
enum class RectangleShaderMaskMode
{
    SimpleRectangle = 0,
    PerspectiveRectangularLeft = 1,
    PerspectiveRectangularRight = 2,
    SkewRectangularLeft = 3,
    SkewRectangularRight = 4,
};

struct MaskSetting
{
    bool KeyMaskTex = false;
    std::shared_ptr<const Engine::Texture2D> MaskTex;
    bool KeyBorderColor = false;
    Engine::Color BorderColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool KeyPixelSnap = false;
    bool PixelSnap = false;
    bool KeyBorder = true;
    float BorderSize = 30.0f; // pixels
    bool KeyCurtain = false;
    float Curtain = 1.0f;
    bool KeyStartVerticalTop = false;
    float StartVerticalTop = 0.0f;
    bool KeyStartVerticalBottom = false;
    float StartVerticalBottom = 0.0f;
    bool KeyTopAngle = false;
    float TopAngle = 0.5f;
    bool KeyBottomAngle = false;
    float BottomAngle = 0.5f;
    bool KeyUVX = false;
    float UVX = 0.0f;
    bool KeyUVY = false;
    float UVY = 0.0f;
    bool KeyMaskMode = false;
    RectangleShaderMaskMode MaskMode = RectangleShaderMaskMode::SimpleRectangle;

    friend bool operator==(const MaskSetting&, const MaskSetting&) = default;
};

} // namespace Ruvadi::Cinematics
