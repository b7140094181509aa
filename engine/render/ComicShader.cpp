/*
 * Runs the comic filter on the processor, reading and writing plain arrays of byte colours. Run
 * takes surfaces and Blit takes render textures; both turn them into the Image and Target views
 * below and meet in RunPass, which checks the views and picks Edges, Blur or Compose. An empty
 * view is how a helper reports an unusable texture, so the passes themselves may count on having
 * pixels. Compose reads the edge image through the Smooth property, so the edge pass has to have
 * filled that texture beforehand. The sampling helpers share one convention: points are in source
 * texels, with centres at half-integers.
 */
#include "engine/render/ComicShader.h"

#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/render/ColorMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using ColorMath::FromBytes;
using ColorMath::ToByte;

// A read-only view that owns nothing: the pixels stay with the surface or texture and must outlive
// it.
struct Image
{
    int Width = 0;
    int Height = 0;
    const Color32* Pixels = nullptr;
    [[nodiscard]] bool Valid() const { return Width > 0 && Height > 0 && Pixels != nullptr; }
};

struct Target
{
    int Width = 0;
    int Height = 0;
    Color32* Pixels = nullptr;
    [[nodiscard]] bool Valid() const { return Width > 0 && Height > 0 && Pixels != nullptr; }
};

// An empty Image stands for a texture that is not created or whose pixel count does not match its
// size; the passes index by y * Width + x without further checks, so the mismatch has to be caught
// here.
Image ImageOf(const RenderTexture& texture)
{
    if (!texture.IsCreated() || texture.Pixels().size() != static_cast<std::size_t>(texture.Width()) *
                                                               static_cast<std::size_t>(texture.Height()))
        return {};
    return {texture.Width(), texture.Height(), texture.Pixels().data()};
}

// Material values can be NaN or infinite. std::clamp lets a NaN through, and converting one to an
// integer is undefined, so properties pass through here before they are used.
float Finite(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

float Luminance(Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Mix(Color a, Color b, float t)
{
    return ColorMath::Lerp(a, b, t);
}

// Bilinear between the four texels around a point in texel units (centres at half-integers), clamped at the edges.
template <typename Read> auto Bilinear(int width, int height, float x, float y, Read&& read)
{
    // The half moves texel centres to whole numbers, and clamping before the cast makes truncation
    // the same as rounding down. In a row of 4 texels, x = 2.25 gives sx = 1.75: texels 1 and 2,
    // the second weighing 0.75. The width must be at least 1, or the clamp's bounds are reversed.
    const float sx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width - 1));
    const float sy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int x0 = static_cast<int>(sx);
    const int y0 = static_cast<int>(sy);
    // At the last column both reads fall on the same texel, so nothing past the end of the row is
    // touched.
    const int x1 = std::min(x0 + 1, width - 1);
    const int y1 = std::min(y0 + 1, height - 1);
    const float tx = sx - static_cast<float>(x0);
    const float ty = sy - static_cast<float>(y0);
    const auto top = read(x0, y0) * (1.0f - tx) + read(x1, y0) * tx;
    const auto bottom = read(x0, y1) * (1.0f - tx) + read(x1, y1) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

// Colours as four floats, for the bilinear reads.
struct Rgba
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;
    Rgba operator*(float k) const { return {R * k, G * k, B * k, A * k}; }
    Rgba operator+(const Rgba& o) const { return {R + o.R, G + o.G, B + o.B, A + o.A}; }
    [[nodiscard]] Color ToColor() const { return {R, G, B, A}; }
};

// Inlined into each pass's pixel loop: a call per tap would cost more than the tap.
[[gnu::always_inline]] inline Color Sample(const Image& image, float x, float y)
{
    return Bilinear(image.Width, image.Height, x, y,
                    [&image](int px, int py)
                    {
                        const Color c = FromBytes(image.Pixels[static_cast<std::size_t>(py) * image.Width + px]);
                        return Rgba{c.r, c.g, c.b, c.a};
                    })
        .ToColor();
}

// An image's texels as floats (0 to 1), for the passes that read each texel several times: the same values and the
// same blend as Sample, without converting a texel on every read.
struct FloatImage
{
    int Width = 0;
    int Height = 0;
    std::vector<Rgba> Texels;

    // An empty Image gives no texels and its null pixels are never read. Compose relies on this
    // when there is no edge image, but At and RedAt must not be called on the result.
    explicit FloatImage(const Image& image)
        : Width(image.Width), Height(image.Height),
          Texels(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
    {
        for (std::size_t i = 0; i < Texels.size(); ++i)
        {
            const Color c = FromBytes(image.Pixels[i]);
            Texels[i] = {c.r, c.g, c.b, c.a};
        }
    }

    [[nodiscard]] Color At(float x, float y) const
    {
        return Bilinear(Width, Height, x, y,
                        [this](int px, int py) { return Texels[static_cast<std::size_t>(py) * Width + px]; })
            .ToColor();
    }
    // The red channel alone (the edge image's coverage).
    [[nodiscard]] float RedAt(float x, float y) const
    {
        return Bilinear(Width, Height, x, y,
                        [this](int px, int py) { return Texels[static_cast<std::size_t>(py) * Width + px].R; });
    }
};

[[gnu::always_inline]] inline Color32 Bytes(Color c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Visits each destination pixel with the point of the source under its centre, in source texels.
template <typename Shade> void EachPixel(const Image& source, const Target& destination, Shade&& shade)
{
    // From 100 source columns to 50, the scale is 2 and the first pixel's centre lands at x = 1.0,
    // the border of texels 0 and 1, so a bilinear read there averages the two evenly.
    const float scaleX = static_cast<float>(source.Width) / static_cast<float>(destination.Width);
    const float scaleY = static_cast<float>(source.Height) / static_cast<float>(destination.Height);
    for (int y = 0; y < destination.Height; ++y)
    {
        Color32* row = destination.Pixels + static_cast<std::size_t>(y) * destination.Width;
        const float sy = (static_cast<float>(y) + 0.5f) * scaleY;
        for (int x = 0; x < destination.Width; ++x)
            row[x] = shade((static_cast<float>(x) + 0.5f) * scaleX, sy);
    }
}

// Pass 0: the luminance's Sobel gradient from taps EdgeDist screen pixels apart; ink where it passes a threshold
// that EdgeSize lowers (0.25 at 0, 0.05 at 1), with a soft step a tenth wide. Without negatives only the darker side
// of an edge (a pixel darker than the mean of its taps) is inked.
void Edges(const Image& source, const Target& destination, const ComicShaderProperties& p)
{
    // Computed once per texel, because each destination pixel takes nine bilinear taps, which
    // makes 36 reads.
    std::vector<float> luminance(static_cast<std::size_t>(source.Width) * source.Height);
    for (std::size_t i = 0; i < luminance.size(); ++i)
        luminance[i] = Luminance(FromBytes(source.Pixels[i]));
    const auto lum = [&](float x, float y)
    {
        return Bilinear(source.Width, source.Height, x, y,
                        [&](int px, int py) { return luminance[static_cast<std::size_t>(py) * source.Width + px]; });
    };
    const float distance = std::max(0.0f, Finite(p.EdgeDist, 0.0f));
    // Without a usable screen size the source's own size stands in, so EdgeDist then counts source
    // texels. With a 960 texel wide source, a 1920 pixel screen and EdgeDist 2, the taps are 1
    // texel apart.
    const float screenW = Finite(p.ScreenResolution.x, 0.0f) > 0.0f ? p.ScreenResolution.x : source.Width;
    const float screenH = Finite(p.ScreenResolution.y, 0.0f) > 0.0f ? p.ScreenResolution.y : source.Height;
    const float ox = distance * static_cast<float>(source.Width) / screenW;
    const float oy = distance * static_cast<float>(source.Height) / screenH;
    const float threshold = 0.25f - 0.2f * std::clamp(Finite(p.EdgeSize, 0.0f), 0.0f, 1.0f);
    const bool bothSides = p.Negatives > 0.5f;
    EachPixel(source, destination,
              [&](float x, float y)
              {
                  // Indexed by row, then column: l[1][1] is the pixel itself and the other eight
                  // surround it.
                  float l[3][3];
                  for (int j = 0; j < 3; ++j)
                      for (int i = 0; i < 3; ++i)
                          l[j][i] = lum(x + static_cast<float>(i - 1) * ox, y + static_cast<float>(j - 1) * oy);
                  const float gx = (l[0][2] + 2.0f * l[1][2] + l[2][2]) - (l[0][0] + 2.0f * l[1][0] + l[2][0]);
                  const float gy = (l[2][0] + 2.0f * l[2][1] + l[2][2]) - (l[0][0] + 2.0f * l[0][1] + l[0][2]);
                  // The Sobel weights on one side add up to 4, so the quarter makes a full black
                  // to white step along an axis a gradient of 1, the scale the threshold is given
                  // in.
                  const float gradient = std::sqrt(gx * gx + gy * gy) * 0.25f;
                  // At EdgeSize 0.5 the threshold is 0.15: a gradient of 0.10 gives no ink, 0.15
                  // gives half and 0.20 gives full ink. The next line eases both ends of that ramp
                  // and leaves half at half.
                  float ink = std::clamp((gradient - (threshold - 0.05f)) / 0.1f, 0.0f, 1.0f);
                  ink = ink * ink * (3.0f - 2.0f * ink);
                  if (!bothSides)
                  {
                      const float ring =
                          (l[0][0] + l[0][1] + l[0][2] + l[1][0] + l[1][2] + l[2][0] + l[2][1] + l[2][2]) / 8.0f;
                      // A pixel exactly as bright as its surroundings, such as the middle of an
                      // even ramp, counts as not darker and gets no ink.
                      if (!(l[1][1] < ring))
                          ink = 0.0f;
                  }
                  // The coverage goes into all three colour channels; Compose later reads only the
                  // red one.
                  const std::uint8_t v = ToByte(ink);
                  return Color32{v, v, v, 255};
              });
}

// Pass 1: the source at the destination's pixel centres, then each pixel the mean of its 3 x 3 neighbourhood there
// (clamped at the edges), a neighbour weighing less the more its luminance differs (nothing from a quarter on), so
// edges stay sharp.
void Blur(const Image& source, const Target& destination)
{
    const std::size_t count = static_cast<std::size_t>(destination.Width) * destination.Height;
    // The whole image is resampled first, so that the neighbourhood below is measured in
    // destination pixels whatever the source's size, and so that no blurred pixel feeds into the
    // next.
    std::vector<Color> samples(count);
    std::vector<float> luminance(count);
    const float scaleX = static_cast<float>(source.Width) / static_cast<float>(destination.Width);
    const float scaleY = static_cast<float>(source.Height) / static_cast<float>(destination.Height);
    for (int y = 0; y < destination.Height; ++y)
        for (int x = 0; x < destination.Width; ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y) * destination.Width + x;
            samples[at] =
                Sample(source, (static_cast<float>(x) + 0.5f) * scaleX, (static_cast<float>(y) + 0.5f) * scaleY);
            luminance[at] = Luminance(samples[at]);
        }
    for (int y = 0; y < destination.Height; ++y)
    {
        // At a border the clamped neighbour can be the centre pixel itself, which then counts
        // again with full weight.
        const int rows[3] = {std::max(y - 1, 0), y, std::min(y + 1, destination.Height - 1)};
        for (int x = 0; x < destination.Width; ++x)
        {
            const int columns[3] = {std::max(x - 1, 0), x, std::min(x + 1, destination.Width - 1)};
            const std::size_t centre = static_cast<std::size_t>(y) * destination.Width + x;
            const float centreLum = luminance[centre];
            Rgba sum{samples[centre].r, samples[centre].g, samples[centre].b, samples[centre].a};
            // The centre always weighs 1, so the division at the end can never be by zero, even
            // when all the neighbours differ too much to count.
            float weights = 1.0f;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                {
                    if (i == 1 && j == 1)
                        continue;
                    const std::size_t at = static_cast<std::size_t>(rows[j]) * destination.Width + columns[i];
                    // A luminance difference of 0.1 gives a weight of 0.6, and one of 0.25 or more
                    // gives 0.
                    const float w = std::max(0.0f, 1.0f - 4.0f * std::abs(luminance[at] - centreLum));
                    const Color& n = samples[at];
                    sum = sum + Rgba{n.r, n.g, n.b, n.a} * w;
                    weights += w;
                }
            destination.Pixels[centre] = Bytes((sum * (1.0f / weights)).ToColor());
        }
    }
}

// The LUT's colour for c: red across a slice, green up it (rows from the bottom), blue between the slices.
class Lut
{
public:
    // Each early return leaves m_texture null, which turns Apply into a pass-through, so a missing
    // or misshapen table leaves the colours as they are. The texture is only pointed to and must
    // outlive this object.
    explicit Lut(const ComicShaderProperties& p)
    {
        if (p.Lut == nullptr || !std::isfinite(p.Params1.z))
            return;
        // The property holds the slice count less one: 31 gives a size of 32, which needs a strip
        // at least 1024 wide and 32 high. The upper bound keeps size * size well within an int.
        const int size = static_cast<int>(std::lround(std::clamp(p.Params1.z, 0.0f, 4096.0f))) + 1;
        const Texture2D& lut = *p.Lut;
        if (size < 2 || lut.Width() < size * size || lut.Height() < size ||
            lut.Pixels().size() != static_cast<std::size_t>(lut.Width()) * static_cast<std::size_t>(lut.Height()))
            return;
        m_texture = &lut;
        m_size = size;
        m_contribution = std::clamp(Finite(p.Params2.x, 0.0f), 0.0f, 1.0f);
    }

    [[nodiscard]] Color Apply(Color c) const
    {
        if (m_texture == nullptr || m_contribution <= 0.0f)
            return c;
        // Only blue is interpolated. With 32 slices, a blue of 0.5 gives slice 15.5, so slices 15
        // and 16 are mixed half and half.
        const float last = static_cast<float>(m_size - 1);
        const float slice = std::clamp(c.b, 0.0f, 1.0f) * last;
        const int s0 = static_cast<int>(slice);
        const int s1 = std::min(s0 + 1, m_size - 1);
        const float t = slice - static_cast<float>(s0);
        // Red and green go to the nearest texel. Clamping them keeps x and row between 0 and
        // m_size - 1, so a read never strays into the neighbouring slice. Full green gives row 0
        // and no green gives row m_size - 1.
        const int x = static_cast<int>(std::clamp(c.r, 0.0f, 1.0f) * last + 0.5f);
        const int row = m_size - 1 - static_cast<int>(std::clamp(c.g, 0.0f, 1.0f) * last + 0.5f);
        const auto texel = [&](int s)
        {
            return FromBytes(m_texture->Pixels()[static_cast<std::size_t>(row) * m_texture->Width() + s * m_size + x]);
        };
        const Color looked = Mix(texel(s0), texel(s1), t);
        const Color mixed = Mix(c, looked, m_contribution);
        // The image keeps its own alpha; whatever alpha the table holds is dropped.
        return {mixed.r, mixed.g, mixed.b, c.a};
    }

private:
    const Texture2D* m_texture = nullptr;
    int m_size = 0;
    float m_contribution = 0.0f;
};

// Pass 2: the blurred image through the LUT, its brightness banded (each band shows its middle, raised by the bias
// in bands, the colour scaled to it), then inked by the edge image.
void Compose(const Image& source, const Target& destination, const ComicShaderProperties& p)
{
    const Lut lut(p);
    const Image smoothImage = p.Smooth != nullptr ? ImageOf(*p.Smooth) : Image{};
    const FloatImage colours(source);
    const FloatImage smooth(smoothImage);
    const float shades = Finite(p.Shades, 0.0f);
    // Requiring at least one shade keeps bands at 1 or more, and the banding below divides by it.
    const bool band = p.Band > 0.5f && shades >= 1.0f;
    const float bands = std::floor(std::min(shades, 256.0f));
    const float bias = Finite(p.BrightnessBias, 0.0f);
    const Color ink{Finite(p.EdgeColor.r, 0.0f), Finite(p.EdgeColor.g, 0.0f), Finite(p.EdgeColor.b, 0.0f), 1.0f};
    const float strength = std::clamp(Finite(p.EdgeColor.a, 0.0f), 0.0f, 1.0f);
    // With no usable edge image the picture is still composed, only without ink, and the pass
    // counts as drawn.
    const bool inked = smoothImage.Valid();
    // The edge image may have another size than the source. If it is half as wide the factor is
    // 0.5, and source point 101 becomes 50.5, the centre of edge texel 50.
    const float toSmoothX = inked ? static_cast<float>(smooth.Width) / static_cast<float>(source.Width) : 0;
    const float toSmoothY = inked ? static_cast<float>(smooth.Height) / static_cast<float>(source.Height) : 0;
    EachPixel(source, destination,
              [&](float x, float y)
              {
                  Color c = lut.Apply(colours.At(x, y));
                  if (band)
                  {
                      const float l = Luminance(c);
                      // With 4 bands and no bias, a luminance of 0.6 falls in band 2 and shows as
                      // 2.5 / 4 = 0.625. A luminance of exactly 1 would start a fifth band at
                      // 1.125, which the clamp brings back to 1.
                      const float banded = std::clamp((std::floor(l * bands) + 0.5f + bias) / bands, 0.0f, 1.0f);
                      // Scaling a nearly black colour would divide by almost nothing and blow up
                      // its tint, so it becomes the band's grey instead: 0.125 with 4 bands and no
                      // bias.
                      if (l > 1.0f / 512.0f)
                      {
                          const float k = banded / l;
                          // A channel stops at 1, so a strongly coloured pixel can end up darker
                          // than its band's brightness.
                          c = {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
                      }
                      else
                          c = {banded, banded, banded, c.a};
                  }
                  if (inked)
                  {
                      const Color mixed = Mix(c, ink, smooth.RedAt(x * toSmoothX, y * toSmoothY) * strength);
                      c = {mixed.r, mixed.g, mixed.b, c.a};
                  }
                  return Bytes(c);
              });
}

// The common end of Run and Blit. Views are checked before the pass number, and a false return
// means no pixel was written.
bool RunPass(int pass, const Image& source, const Target& destination, const ComicShaderProperties& properties)
{
    if (!source.Valid() || !destination.Valid())
        return false;
    switch (pass)
    {
    case ComicShader::kEdgePass:
        Edges(source, destination, properties);
        return true;
    case ComicShader::kBlurPass:
        Blur(source, destination);
        return true;
    case ComicShader::kComposePass:
        Compose(source, destination, properties);
        return true;
    default:
        return false;
    }
}

// Creates the texture before taking its size and pixel pointer, since the pointer is into the
// texture's own storage. If creation fails, the empty Target makes the caller report failure.
Target TargetOf(RenderTexture& texture)
{
    if (!texture.Create())
        return {};
    return {texture.Width(), texture.Height(), texture.Pixels().data()};
}

} // namespace

// The two textures are taken as raw pointers, which keep nothing alive: they must last as long as
// the returned properties are in use.
ComicShaderProperties ComicShaderProperties::Of(const Material& material)
{
    ComicShaderProperties p;
    p.Lut = material.GetTexture(Shader::PropertyToID(ComicShader::kLut)).get();
    p.Params1 = material.GetVector(Shader::PropertyToID(ComicShader::kParams1));
    p.Params2 = material.GetVector(Shader::PropertyToID(ComicShader::kParams2));
    p.Smooth = material.GetRenderTexture(Shader::PropertyToID(ComicShader::kSmooth)).get();
    p.EdgeDist = material.GetFloat(ComicShader::kEdgeDist);
    p.EdgeSize = material.GetFloat(ComicShader::kEdgeSize);
    p.EdgeColor = material.GetColor(ComicShader::kEdgeColor);
    p.ScreenResolution = material.GetVector(Shader::PropertyToID(ComicShader::kScreenResolution));
    p.Shades = material.GetFloat(ComicShader::kShades);
    p.BrightnessBias = material.GetFloat(ComicShader::kBrightnessBias);
    p.Band = material.GetFloat(ComicShader::kBand);
    p.Negatives = material.GetFloat(ComicShader::kNegatives);
    return p;
}

// The pass count has to match the cases in RunPass, and the names declared here are the ones Of
// reads; a new property belongs in both.
void ComicShader::Install(Runtime& runtime)
{
    const auto shader = Shader::Find(runtime, kShaderName);
    shader->SetPassCount(3);
    for (const std::string_view name : {kLut, kParams1, kParams2, kSmooth, kEdgeDist, kEdgeSize, kEdgeColor,
                                        kScreenResolution, kShades, kBrightnessBias, kBand, kNegatives})
        shader->DeclareProperty(name);
}

bool ComicShader::Run(int pass, const RenderSurface& source, RenderSurface& destination,
                      const ComicShaderProperties& properties)
{
    if (!source.Valid() || !destination.Valid())
        return false;
    const Image in{source.Width(), source.Height(), source.Pixels().data()};
    const Target out{destination.Width(), destination.Height(), destination.Pixels().data()};
    return RunPass(pass, in, out, properties);
}

// The source is checked before the destination is touched, so an unusable source or a blit onto
// itself creates nothing. An unknown pass is refused later, when the destination may already have
// been created, though not drawn.
bool ComicShader::Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass)
{
    const Image in = ImageOf(source);
    if (!in.Valid() || &source == &destination)
        return false;
    return RunPass(pass, in, TargetOf(destination), ComicShaderProperties::Of(material));
}

// Between equal sizes each sample falls on a texel's centre, and the bytes come through unchanged.
bool ComicShader::Copy(const RenderTexture& source, RenderTexture& destination)
{
    const Image in = ImageOf(source);
    const Target out = in.Valid() && &source != &destination ? TargetOf(destination) : Target{};
    if (!out.Valid())
        return false;
    EachPixel(in, out, [&in](float x, float y) { return Bytes(Sample(in, x, y)); });
    return true;
}

} // namespace Ruvadi::Engine
