#pragma once
// How a cinematic render texture masks its picture: border, colour, mask texture, curtain, angles, texture
// coordinates and the mask mode. Plain data that cutscenes carry to the render texture.

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector4.h"

#include <string>

namespace Ruvadi::Cinematics
{

struct MaskSetting
{
    float Border = 0.0f;
    Engine::Color BorderColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The content address of the mask texture; empty for none.
    std::string MaskTexture;
    float Curtain = 0.0f;
    Engine::Vector2 Angles;
    Engine::Vector4 Uv{0.0f, 0.0f, 1.0f, 1.0f};
    int MaskMode = 0;

    friend bool operator==(const MaskSetting&, const MaskSetting&) = default;
};

} // namespace Ruvadi::Cinematics
