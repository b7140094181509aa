/*
 * Draws a material over a render texture on the CPU by finding the program registered under the
 * material's shader name and running it. Both Blit overloads reduce their source to a PixelSource,
 * a borrowed view of pixels, and hand over to Run, which checks the program and the target before
 * the call. A program takes its input from the material's textures or the source and writes the
 * target's pixels itself. Refusals and standard exceptions end in the engine log and a false
 * answer.
 */
#include "engine/Blit.h"

#include "engine/BlitPixels.h"
#include "engine/CinematicShaders.h"
#include "engine/EngineLog.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Ruvadi::Engine
{

namespace
{

using namespace BlitPixels;

constexpr std::string_view kBaseTexture = "_BaseTex";
constexpr std::string_view kRgbMask = "_RGBMask";

PixelSource TextureOf(const Material& material, std::string_view property)
{
    const auto texture = material.GetTexture(property);
    // An unset texture becomes an empty source, for which Sample answers with the fallback colour
    // its caller chose.
    return texture != nullptr ? PixelSource::Of(*texture) : PixelSource{};
}

} // namespace

PixelSource PixelSource::Of(const Texture2D& texture)
{
    // Only the address is kept, so the source holds while the texture lives and its pixel storage
    // stays put.
    return {texture.Pixels().data(), texture.Width(), texture.Height()};
}

PixelSource PixelSource::Of(const RenderTexture& texture)
{
    // A render texture that is not created counts as empty, so a program takes its no-input path
    // instead of reading it.
    if (!texture.IsCreated())
        return {};
    return {texture.Pixels().data(), texture.Width(), texture.Height()};
}

Color PixelSource::Sample(Vector2 uv, Color otherwise) const
{
    if (Empty())
        return otherwise;
    // Clamping would let NaN through, and converting NaN to an integer index is undefined, so such
    // a coordinate reads as 0.
    const float u = std::isfinite(uv.x) ? uv.x : 0.0f;
    const float v = std::isfinite(uv.y) ? uv.y : 0.0f;
    // Texel centres sit at (i + 0.5) / size; rows are kept from the top.
    const float fx = std::clamp(u * static_cast<float>(Width) - 0.5f, 0.0f, static_cast<float>(Width - 1));
    // v runs up while rows run down: v = 1 gives -0.5, clamped to row 0, the top.
    const float fy = std::clamp((1.0f - v) * static_cast<float>(Height) - 0.5f, 0.0f, static_cast<float>(Height - 1));
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    // At the last column or row the neighbour is the texel itself, which keeps the read inside the
    // pixels.
    const int x1 = std::min(x0 + 1, Width - 1);
    const int y1 = std::min(y0 + 1, Height - 1);
    // With four columns, u = 0.375 lands on texel 1 with weight 0, and u = 0.5 halfway between
    // texels 1 and 2.
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto at = [this](int x, int y)
    {
        return FromBytes(
            Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]);
    };
    const auto mix = [](Color a, Color b, float t)
    {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return mix(mix(at(x0, y0), at(x1, y0), tx), mix(at(x0, y1), at(x1, y1), tx), ty);
}

BlitPrograms::BlitPrograms(Runtime& /*runtime*/)
{
    Register(std::string(AvatarShaders::kAvatarToCharacter), &Graphics::AvatarToCharacter);
    Register(std::string(AvatarShaders::kGenerateTexture), &Graphics::GenerateTexture);
    Register(std::string(CinematicShaders::kRect), &CinematicShaders::PanelProgram);
    Register(std::string(CinematicShaders::kBlendMask), &CinematicShaders::BlendProgram);
}

void BlitPrograms::Register(std::string shaderName, Program program)
{
    m_programs.insert_or_assign(std::move(shaderName), std::move(program));
}

const BlitPrograms::Program* BlitPrograms::Find(std::string_view shaderName) const
{
    const auto found = m_programs.find(shaderName);
    // The pointer leads into the map: it survives later additions, but registering the same name
    // again overwrites the program it points to.
    return found != m_programs.end() ? &found->second : nullptr;
}

namespace
{

bool Run(Runtime& runtime, PixelSource source, RenderTexture& target, const Material& material)
{
    const std::string& shader = material.ShaderName();
    // Looked up before the target is created, so an unknown shader leaves the target untouched.
    const BlitPrograms::Program* program = runtime.Extension<BlitPrograms>().Find(shader);
    if (program == nullptr)
    {
        EngineLog::Write(LogType::Error, "Blit with material '" + material.Name() + "': " +
                                             (shader.empty() ? std::string("it has no shader")
                                                             : "no program for shader '" + shader + "'"));
        return false;
    }
    if (!target.Create())
    {
        EngineLog::Write(LogType::Error, "Blit into '" + target.Name() + "': the target cannot be created");
        return false;
    }
    try
    {
        (*program)(BlitContext{material, source, target});
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogType::Error, "Blit program of shader '" + shader + "' failed: " + e.what());
        return false;
    }
    return true;
}

} // namespace

bool Graphics::Blit(Runtime& runtime, const Texture2D* source, RenderTexture& target, const Material& material)
{
    return Run(runtime, source != nullptr ? PixelSource::Of(*source) : PixelSource{}, target, material);
}

bool Graphics::Blit(Runtime& runtime, const RenderTexture* source, RenderTexture& target, const Material& material)
{
    // A program reads the source while it writes the target, so with one texture for both it could
    // read pixels already overwritten.
    if (source == &target)
    {
        EngineLog::Write(LogType::Error, "Blit of '" + target.Name() + "' into itself refused");
        return false;
    }
    return Run(runtime, source != nullptr ? PixelSource::Of(*source) : PixelSource{}, target, material);
}

void Graphics::AvatarToCharacter(const BlitContext& context)
{
    const Material& look = context.Look;
    const PixelSource base = TextureOf(look, kBaseTexture);
    const PixelSource mask = TextureOf(look, kRgbMask);
    const Color main = look.GetColor("_Color");
    const Color channels[3] = {look.GetColor("_RColor"), look.GetColor("_GColor"), look.GetColor("_BColor")};
    const float toggle = Clamp01(look.GetFloat("_RGBToggle"));
    const Color white = Color::White();
    FillTarget(context.Target,
               [&](Vector2 uv)
               {
                   // Without a base texture the white fallback leaves just the colours below.
                   const Color texel = base.Sample(uv, white);
                   // Without a mask all shares are 0, the rest is 1 and the tint stays white.
                   const Color m = mask.Sample(uv, Color(0.0f, 0.0f, 0.0f, 0.0f));
                   // The mask's channels choose the tint colours; what they leave short of 1 stays untinted, and
                   // a sum above 1 is scaled down to 1.
                   float shares[3] = {Clamp01(m.r), Clamp01(m.g), Clamp01(m.b)};
                   const float sum = shares[0] + shares[1] + shares[2];
                   if (sum > 1.0f)
                       for (float& share : shares)
                           share /= sum;
                   // A mask of (0.5, 0, 0) with a pure red "_RColor" leaves a rest of 0.5 and
                   // gives the tint (1, 0.5, 0.5).
                   const float rest = 1.0f - std::min(sum, 1.0f);
                   Color tint{rest, rest, rest, 1.0f};
                   for (int c = 0; c < 3; ++c)
                   {
                       tint.r += shares[c] * channels[c].r;
                       tint.g += shares[c] * channels[c].g;
                       tint.b += shares[c] * channels[c].b;
                   }
                   // The toggle fades the mask's tint in (1) or out (0).
                   tint = {1.0f + (tint.r - 1.0f) * toggle, 1.0f + (tint.g - 1.0f) * toggle,
                           1.0f + (tint.b - 1.0f) * toggle, 1.0f};
                   // Alpha comes from the base texture and "_Color" alone; the mask and the toggle
                   // do not change it.
                   return ToBytes({texel.r * main.r * tint.r, texel.g * main.g * tint.g, texel.b * main.b * tint.b,
                                   texel.a * main.a});
               });
}

void Graphics::GenerateTexture(const BlitContext& context)
{
    const PixelSource own = TextureOf(context.Look, kBaseTexture);
    // The material's own texture wins over the source passed to Blit.
    const PixelSource input = own.Empty() ? context.Source : own;
    RenderTexture& target = context.Target;
    if (input.Empty())
    {
        // With nothing to copy, the target becomes transparent rather than keeping old pixels.
        target.Clear({0, 0, 0, 0});
        return;
    }
    // Nearest texel: at the same size every pixel is copied exactly.
    const int width = target.Width();
    const int height = target.Height();
    std::vector<Color32>& pixels = target.Pixels();
    for (int y = 0; y < height; ++y)
    {
        // Integer scaling: from 4 rows to 2 the target takes rows 0 and 2, from 2 rows to 4 it
        // takes 0, 0, 1, 1.
        const int sy = std::min(input.Height - 1, y * input.Height / height);
        for (int x = 0; x < width; ++x)
        {
            const int sx = std::min(input.Width - 1, x * input.Width / width);
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                input.Pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(input.Width) +
                             static_cast<std::size_t>(sx)];
        }
    }
}

} // namespace Ruvadi::Engine
