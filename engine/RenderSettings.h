#pragma once
// The scene's lighting settings (Runtime::Extension<RenderSettings>()): fog, the three ambient colours, the skybox
// material and the sun. The renderer applies them to the meshes cameras draw (docs/Rendering.md): the sun's colour
// times its intensity tints them, the ambient colour filling what a dim sun leaves dark, fog by depth from the eye
// (linear, exponential or squared) blends toward the fog colour, and a camera that clears to the skybox fills with
// the skybox material's "_Color". The defaults change no picture, nor does a white sun of intensity 1 without fog:
// no fog, no skybox, no sun (white at intensity 1). Main thread only.
//
//     auto& settings = runtime.Extension<RenderSettings>();
//     settings.FogColor = Color32{70, 74, 92, 255};
//     settings.Sun = &sunLight;

#include "engine/Color.h"

#include <memory>

namespace Ruvadi::Engine
{

class Light;
class Material;
class Runtime;

enum class FogMode
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};

enum class AmbientMode
{
    Skybox = 0,
    Trilight = 1,
    Flat = 3,
};

class RenderSettings
{
public:
    explicit RenderSettings(Runtime& runtime) { static_cast<void>(runtime); }
    RenderSettings(const RenderSettings&) = delete;
    RenderSettings& operator=(const RenderSettings&) = delete;

    bool Fog = false;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode FogFalloff = FogMode::Linear;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 300.0f;
    float FogDensity = 0.01f;

    AmbientMode Ambient = AmbientMode::Trilight;
    Color AmbientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color AmbientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color AmbientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};

    std::shared_ptr<Material> Skybox;
    // The sun; none: the first enabled directional light of the scene, if any. The owner clears it before the light
    // goes.
    Light* Sun = nullptr;
};

} // namespace Ruvadi::Engine
