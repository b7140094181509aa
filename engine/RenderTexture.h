#pragma once
// A texture that cameras render into: width, height, depth bits, format and name, with its pixels kept on the CPU
// (8-bit RGBA, rows from the top) once created. The headless engine clears it to a camera's background colour; the
// renderer draws into the same pixels. Temporaries come from the runtime's pool (RenderTargets). Main thread only.
//
//     auto target = std::make_shared<RenderTexture>(256, 256, 24);
//     camera.SetTargetTexture(target);   // created on first use, cleared or drawn each frame's render step

#include "engine/Color32.h"
#include "engine/LiveCount.h"
#include "engine/Object.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

enum class RenderTextureFormat
{
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    Default = 7,
    RHalf = 15,          // one 16-bit floating-point channel
    R8 = 16,             // one 8-bit channel
    RGB111110Float = 22, // packed floating-point RGB of 11, 11 and 10 bits
};

// How a texture is sampled between texels.
enum class FilterMode
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

// What a temporary is matched by.
struct RenderTextureDescriptor
{
    int Width = 0;
    int Height = 0;
    int DepthBits = 0;
    RenderTextureFormat Format = RenderTextureFormat::ARGB32;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Object, public LiveCount<RenderTexture>
{
public:
    // A side of 0 or less, or above Texture2D::kMaxSide, is refused with one error: the texture is 0 x 0 and can
    // never be created. Depth bits are 0, 16, 24 or 32 (others are refused with one error and read 24).
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    [[nodiscard]] const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] int Width() const { return m_descriptor.Width; }
    [[nodiscard]] int Height() const { return m_descriptor.Height; }
    [[nodiscard]] int DepthBits() const { return m_descriptor.DepthBits; }
    [[nodiscard]] RenderTextureFormat Format() const { return m_descriptor.Format; }
    [[nodiscard]] const RenderTextureDescriptor& Descriptor() const { return m_descriptor; }

    // Allocates the pixels (transparent black); true when created (also when it already was). False for a refused
    // size.
    bool Create();
    // Frees the pixels; the texture can be created again.
    void Release();
    [[nodiscard]] bool IsCreated() const { return m_created; }
    // Made by the runtime's pool of temporaries.
    [[nodiscard]] bool IsTemporary() const { return m_temporary; }

    // Pixels by column and row from the top; outside or before creation: transparent black, writes ignored.
    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    [[nodiscard]] const std::vector<Color32>& Pixels() const { return m_pixels; }
    [[nodiscard]] std::vector<Color32>& Pixels() { return m_pixels; }
    // Creates it when needed and fills every pixel.
    void Clear(Color32 color);

private:
    friend class RenderTargets;

    RenderTextureDescriptor m_descriptor;
    std::string m_name;
    std::vector<Color32> m_pixels;
    bool m_created = false;
    bool m_temporary = false;
};

} // namespace Ruvadi::Engine
