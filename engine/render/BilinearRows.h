#pragma once
// Bilinear reads of an opaque RGBA texture for spans that keep to one texel row position (the texture not rotated
// against the target), several pixels at a time. Per span row, each texel column is blended once between the two
// texel rows; the texel column and the horizontal weight of each target column are kept between rows and triangles
// of one draw while the span's position and step stay the same; a span at one texel per pixel on texel centres is a
// copy. The bytes are those of the pixel-by-pixel integer blend of the rasteriser: positions in 32.32 fixed point,
// weights rounded to 1/256, each channel (left * (256 - tx) + right * tx) * (256 - ty) + ... + 2^15, over 2^16.
// Made by one draw for its texture; main thread only.

#include "engine/Color32.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{

struct TextureView;

class BilinearRows
{
public:
    // The texture's RGBA texels, at least 1 x 1.
    explicit BilinearRows(const TextureView& texture);

    // Readies a span of count pixels, the first at target column x, sampled at the fixed-point positions
    // fx + k * stepX along the texel row position fy (x right and y down from the first texel's centre; clamped at
    // the edges). False when the span reads more texel columns than it has pixels (plus the one right of its last),
    // or when a texel that it reads is not opaque: the span is not for this reader.
    [[nodiscard]] bool Prepare(int x, int count, std::int64_t fx, std::int64_t fy, std::int64_t stepX);
    // Writes the span readied last into its count pixels, none of them read.
    void Write(Color32* out) const;

private:
    // A texel column blended between the span's two texel rows beside the next column, as pairs of 16-bit lanes
    // (this column's channel, the next one's), less 32640 so that they fit signed lanes.
    using Pair = std::array<std::int16_t, 8>;
    // Where a target column reads: its left texel column (as the byte offset of its pair) and the weights of it and
    // the next one, (256 - tx) in the low half and tx in the high half.
    struct Tap
    {
        std::int32_t Offset = 0;
        std::uint32_t Weights = 0;
    };
    // The taps of the target columns From to To - 1 along the line of positions Line + x * Step (Valid: kept for
    // other spans on the line).
    struct Taps
    {
        std::int64_t Line = 0;
        std::int64_t Step = 0;
        int From = 0;
        int To = 0;
        bool Valid = false;
        std::vector<Tap> Of;
    };

    [[nodiscard]] bool Blend(int y, int y1, std::uint32_t ty, int first, int final);
    [[nodiscard]] bool BlendColumns(int y, int y1, std::uint32_t ty, int from, int to);
    [[nodiscard]] bool Opaque(int first, int last, int y, int y1) const;
    [[nodiscard]] const Taps& TapsFor(int x, int count, std::int64_t fx, std::int64_t stepX);
    // The taps of count target columns from the position start on.
    void FillTaps(Tap* out, int count, std::int64_t start, std::int64_t step) const;

    const Color32* m_texels;
    int m_width;
    int m_height;
    std::int64_t m_maxX;
    std::int64_t m_maxY;

    // The blended columns of the last span row: texel row y (and the one below) at weight ty, columns From to To.
    int m_pairsY = -1;
    std::uint32_t m_pairsTy = 0;
    int m_pairsFrom = 0;
    int m_pairsTo = -1;
    std::vector<Pair> m_pairs;                          // by texel column
    std::vector<std::array<std::int16_t, 4>> m_columns; // biased, by texel column, one more than the texture has

    std::array<Taps, 2> m_taps; // the two lines last used (the two triangles of a quad)
    int m_lastTaps = 0;

    // The span readied: its pixels' taps, or the texels it copies as they are.
    int m_count = 0;
    const Tap* m_spanTaps = nullptr;
    const Color32* m_spanTexels = nullptr;
};

} // namespace Ruvadi::Engine
