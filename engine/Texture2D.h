#pragma once
// A CPU-side 2D texture of 8-bit RGBA pixels, rows from the top, with PNG and JPEG decoding and PNG encoding. Its
// format is a tag for the renderer and for callers that ask; the pixels are always kept as RGBA bytes. Main thread
// only.

#include "engine/Color32.h"
#include "engine/LiveCount.h"
#include "engine/Rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class RenderTexture;

enum class TextureFormat
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
};

class Texture2D : public LiveCount<Texture2D>
{
public:
    // Textures made by code, decoded images, render textures and camera frames larger than this on a side are
    // refused.
    static constexpr int kMaxSide = 8192;

    Texture2D() = default;
    // A side of 0 or less, or above kMaxSide, is refused with one error and gives an empty texture. A linear
    // texture holds data rather than colours (no colour-space conversion on a device).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);

    // True for a size a texture made by code may have; otherwise logs one error naming what was refused.
    [[nodiscard]] static bool AcceptSize(int width, int height, std::string_view what);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] TextureFormat Format() const { return m_format; }
    [[nodiscard]] bool MipChain() const { return m_mipChain; }
    [[nodiscard]] bool Linear() const { return m_linear; }
    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Copies the pixels of a rectangle of the source (in its pixels, origin at the bottom left, y up, as screen
    // points) to this texture with the rectangle's lower left corner at (destX, destY) (same convention). The part
    // outside either texture is left out; false when nothing was copied.
    bool ReadPixels(const RenderTexture& source, Rect sourceRect, int destX, int destY);
    // Marks the pixels as uploaded; counts the uploads (the renderer re-reads a texture whose count moved).
    void Apply() { ++m_applyCount; }
    // The same; on a device the mip levels would be rebuilt from the pixels.
    void Apply(bool /*updateMipmaps*/) { ++m_applyCount; }
    // Marks the texture compressed on the device, at normal or high quality. The pixels here stay as they are (the
    // stand-in keeps RGBA bytes), so what is drawn does not change; tools and tests read the flag.
    void Compress(bool highQuality)
    {
        m_compressed = true;
        m_highQualityCompression = highQuality;
    }
    [[nodiscard]] bool IsCompressed() const { return m_compressed; }
    [[nodiscard]] bool HighQualityCompression() const { return m_highQualityCompression; }
    [[nodiscard]] int ApplyCount() const { return m_applyCount; }
    // Replaces size and pixels (rows from the top); refused like the constructor's size, or when the pixel count
    // does not match.
    bool SetPixels32(int width, int height, std::vector<Color32> pixels);

    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    [[nodiscard]] const std::vector<Color32>& Pixels() const { return m_pixels; }

    // Replaces size and pixels with the decoded image (PNG or JPEG). False, and the texture unchanged, when the
    // bytes are neither, are corrupt or claim a side above kMaxSide.
    [[nodiscard]] bool LoadImage(std::span<const std::uint8_t> bytes);
    // The texture as a PNG file's bytes; empty for an empty texture.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

private:
    [[nodiscard]] bool LoadPng(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool LoadJpeg(std::span<const std::uint8_t> bytes);

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    bool m_linear = false;
    bool m_compressed = false;
    bool m_highQualityCompression = false;
    int m_applyCount = 0;
    std::string m_name;
    std::vector<Color32> m_pixels;
};

// Rows of RGBA pixels, top row first, as a PNG file's bytes, of any size the format allows (a texture's own are
// limited to kMaxSide); empty when pixels does not hold width x height or the writer fails.
[[nodiscard]] std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                                  std::span<const Color32> pixels);

} // namespace Ruvadi::Engine
