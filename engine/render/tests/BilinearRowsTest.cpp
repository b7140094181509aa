#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr int kWidth = 97; // odd on purpose
constexpr int kHeight = 61;
constexpr Color32 kBlack{0, 0, 0, 255};

std::vector<Color32> Texels(int w, int h, bool translucentBlock)
{
    std::vector<Color32> texels;
    std::uint32_t state = 2024;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            state = state * 1664525u + 1013904223u;
            const bool inBlock = translucentBlock && x >= w / 3 && x < w / 2 && y >= h / 3 && y < h / 2;
            texels.push_back({static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                              static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>(inBlock ? 90 : 255)});
        }
    return texels;
}

struct RowCase
{
    const char* Name;
    int TextureWidth;
    int TextureHeight;
    float X0, Y0, X1, Y1; // the quad in target pixels
    float U0, V0, U1, V1; // texture coordinates at its left, bottom, right and top
    bool TranslucentBlock;
};

void PrintTo(const RowCase& c, std::ostream* out)
{
    *out << c.Name;
}

class RowCopies : public testing::TestWithParam<RowCase>
{
};

// A picture drawn a texel row at a time (into a target whose fill is written on first use) has the bytes of the
// same picture drawn pixel by pixel into a target filled at once.
TEST_P(RowCopies, GiveTheBytesOfThePixelByPixelPath)
{
    const RowCase& c = GetParam();
    const std::vector<Color32> texels = Texels(c.TextureWidth, c.TextureHeight, c.TranslucentBlock);
    DrawState state;
    state.Texture = TextureView{c.TextureWidth, c.TextureHeight, texels.data(), nullptr, false, true};
    // Lower left, upper left, upper right, lower right, as the toolkit builds a quad (y down in the target).
    const std::vector<RasterVertex> quad = {{c.X0, c.Y1, 0, Color::White(), c.U0, c.V0},
                                            {c.X0, c.Y0, 0, Color::White(), c.U0, c.V1},
                                            {c.X1, c.Y0, 0, Color::White(), c.U1, c.V1},
                                            {c.X1, c.Y1, 0, Color::White(), c.U1, c.V0}};
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};

    RenderSurface rows(kWidth, kHeight, kBlack, RenderSurface::Fill::OnFirstUse);
    const RasterStats byRows = Rasterizer::Draw(rows, quad, indices, state);
    RenderSurface pixels(kWidth, kHeight, kBlack);
    state.PixelByPixel = true;
    const RasterStats byPixels = Rasterizer::Draw(pixels, quad, indices, state);

    EXPECT_GT(byRows.Pixels, 0);
    EXPECT_EQ(byRows.Pixels, byPixels.Pixels);
    int differing = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
            if (!(rows.Pixel(x, row) == pixels.Pixel(x, row)))
            {
                if (differing++ == 0)
                    ADD_FAILURE() << "first difference at (" << x << ", " << row << ")";
            }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RowCopies,
    testing::Values(
        // A small texture stretched over the target, as a full-screen image shows one.
        RowCase{"ScaledUp", 7, 5, 0, 0, kWidth, kHeight, 0, 0, 1, 1, false},
        RowCase{"ScaledUpAtASubPixelOffset", 11, 6, 3.3f, 2.7f, 90.6f, 58.2f, 0, 0, 1, 1, false},
        RowCase{"ScaledDown", 300, 200, 0, 0, kWidth, kHeight, 0, 0, 1, 1, false},
        RowCase{"OneToOne", kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0, 1, 1, false},
        RowCase{"OneToOneAtAnOffset", 40, 30, 10, 5, 50, 35, 0, 0, 1, 1, false},
        RowCase{"OneTexelAPixelBetweenCentres", 40, 30, 10.5f, 5.25f, 50.5f, 35.25f, 0, 0, 1, 1, false},
        RowCase{"OddWidth", 13, 9, 0, 0, 33, kHeight, 0, 0, 1, 1, false},
        RowCase{"ClippedAtTheEdges", 16, 16, -20.5f, -10.25f, 120.75f, 70.5f, 0, 0, 1, 1, false},
        RowCase{"Mirrored", 9, 7, 4, 3, 80, 55, 1, 1, 0, 0, false},
        RowCase{"PartOfTheTexture", 20, 20, 0, 0, kWidth, kHeight, 0.2f, 0.3f, 0.7f, 0.9f, false},
        RowCase{"BeyondTheTextureClamped", 10, 8, 0, 0, kWidth, kHeight, -0.5f, -0.5f, 1.5f, 1.5f, false},
        RowCase{"TranslucentTexelsBlend", 16, 16, 0, 0, kWidth, kHeight, 0, 0, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
