#pragma once
// A CPU-side 2D texture of 8-bit RGBA pixels, rows from the top, with PNG and JPEG decoding and PNG encoding.
// Main thread only.

#include "engine/Color32.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Ruvadi::Engine
{

class Texture2D
{
public:
    Texture2D() = default;
    Texture2D(int width, int height);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }

    [[nodiscard]] Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    [[nodiscard]] const std::vector<Color32>& Pixels() const { return m_pixels; }

    // Replaces size and pixels with the decoded image (PNG or JPEG). False, and the texture unchanged, when the
    // bytes are neither or are corrupt.
    [[nodiscard]] bool LoadImage(std::span<const std::uint8_t> bytes);
    // The texture as a PNG file's bytes; empty for an empty texture.
    [[nodiscard]] std::vector<std::uint8_t> EncodeToPNG() const;

private:
    [[nodiscard]] bool LoadPng(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool LoadJpeg(std::span<const std::uint8_t> bytes);

    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
};

} // namespace Ruvadi::Engine
