#pragma once
// The comic filter's shader, "RUVADI/ARComicShader", as this renderer runs it: three passes over RGBA images that
// make a camera's picture look printed. Pass 0 finds the edges (ink coverage, grey), pass 1 blurs with edge
// awareness, pass 2 composes the final picture from the blurred image, the edge image ("_Smooth") and the colour
// look-up table. Each pass reads its inputs at the destination's pixel centres (bilinear, clamped), so the first two
// run at whatever size their destination has (the filter draws them at half size). The look is in
// docs/Rendering.md ("The comic filter"). Deterministic; main thread only.
//
//     ComicShader::Install(runtime);   // the renderer does it when it is attached
//     material.SetFloat(ComicShader::kShades, 4.0f);
//     ComicShader::Blit(source, blurred, material, ComicShader::kBlurPass);

#include "engine/Color.h"
#include "engine/Vector4.h"
#include "engine/render/RenderSurface.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

class Material;
class RenderTexture;
class Runtime;
class Texture2D;

// The twelve properties the passes read, as the effect material holds them.
struct ComicShaderProperties
{
    const Texture2D* Lut = nullptr;        // "_LUT": a strip of square slices, blue choosing the slice
    Vector4 Params1;                       // "_Params1": (1 / LUT width, 1 / LUT height, slices - 1, 0)
    Vector4 Params2;                       // "_Params2": x, how much of the LUT's colour replaces the image's (0 to 1)
    const RenderTexture* Smooth = nullptr; // "_Smooth": the edge image that pass 2 inks with
    float EdgeDist = 0.0f;                 // "_EdgeDist": screen pixels between the edge taps
    float EdgeSize = 0.0f;                 // "_EdgeSize": 0 to 1, how faint an edge still gets ink
    Color EdgeColor{0.0f, 0.0f, 0.0f, 1.0f}; // "_EdgeColor": the ink; its alpha is the ink's strength
    Vector4 ScreenResolution;                // "_ScreenResolution": (width, height, 0, 0) in pixels
    float Shades = 0.0f;                     // "_Shades": brightness bands
    float BrightnessBias = 0.0f;             // "_BrightnessBias": in bands, added to each band's brightness
    float Band = 0.0f;                       // "_Band": 1 bands the brightness, 0 leaves it
    float Negatives = 0.0f;                  // "_Negatives": 1 inks both sides of an edge, 0 the dark side only

    [[nodiscard]] static ComicShaderProperties Of(const Material& material);
};

class ComicShader
{
public:
    static constexpr std::string_view kShaderName = "RUVADI/ARComicShader";
    static constexpr int kEdgePass = 0;
    static constexpr int kBlurPass = 1;
    static constexpr int kComposePass = 2;

    static constexpr std::string_view kLut = "_LUT";
    static constexpr std::string_view kParams1 = "_Params1";
    static constexpr std::string_view kParams2 = "_Params2";
    static constexpr std::string_view kSmooth = "_Smooth";
    static constexpr std::string_view kEdgeDist = "_EdgeDist";
    static constexpr std::string_view kEdgeSize = "_EdgeSize";
    static constexpr std::string_view kEdgeColor = "_EdgeColor";
    static constexpr std::string_view kScreenResolution = "_ScreenResolution";
    static constexpr std::string_view kShades = "_Shades";
    static constexpr std::string_view kBrightnessBias = "_BrightnessBias";
    static constexpr std::string_view kBand = "_Band";
    static constexpr std::string_view kNegatives = "_Negatives";

    // Makes the application's shader: three passes and the twelve properties.
    static void Install(Runtime& runtime);

    // One pass from source into destination; false, and nothing drawn, for a pass the shader lacks or an image
    // of no pixels.
    static bool Run(int pass, const RenderSurface& source, RenderSurface& destination,
                    const ComicShaderProperties& properties);
    // The same between render textures (created as needed), with the material's properties.
    static bool Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass);
    // A plain copy, scaled bilinearly to the destination's size.
    static bool Copy(const RenderTexture& source, RenderTexture& destination);
};

} // namespace Ruvadi::Engine
