#include "engine/render/Rasterizer.h"

#include "engine/Texture2D.h"
#include "engine/render/RasterBands.h"
#include "engine/render/tests/SeededFloats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

RasterVertex At(float x, float y, Color colour = Color::White(), float z = 0.0f)
{
    return {x, y, z, colour, 0.0f, 0.0f};
}

// Two triangles of one quad (lower left, upper left, upper right, lower right as the toolkit builds them).
std::vector<RasterVertex> Quad(float x0, float y0, float x1, float y1, Color colour = Color::White(), float z = 0.0f)
{
    return {At(x0, y1, colour, z), At(x0, y0, colour, z), At(x1, y0, colour, z), At(x1, y1, colour, z)};
}
const std::vector<int> kQuad = {0, 1, 2, 2, 3, 0};

int CountPixels(const RenderSurface& surface, Color32 value)
{
    int count = 0;
    for (const Color32 pixel : surface.Pixels())
        count += pixel == value ? 1 : 0;
    return count;
}

// Where two surfaces of one size differ: their pixels, and with depths their depths too (bit for bit); the first
// difference is reported as a failure.
int Differences(RenderSurface& a, RenderSurface& b, bool depths = false)
{
    int differing = 0;
    for (int row = 0; row < a.Height(); ++row)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, row) == b.Pixel(x, row)) ||
                (depths && std::memcmp(a.DepthRow(row) + x, b.DepthRow(row) + x, sizeof(float)) != 0))
            {
                if (differing++ == 0)
                    ADD_FAILURE() << "first difference at (" << x << ", " << row << ")";
            }
    return differing;
}

struct SharedEdgeCase
{
    const char* Name;
    float X0, Y0, X1, Y1;
    int ExpectedPixels;
};

class SharedEdges : public testing::TestWithParam<SharedEdgeCase>
{
};

// Half-transparent white over black: one cover gives 128, a second one over it 191, so a doubled pixel shows.
TEST_P(SharedEdges, CoverEachPixelOnceAndOnlyThePixelCentresInside)
{
    const SharedEdgeCase& c = GetParam();
    RenderSurface surface(16, 16);
    surface.Clear({0, 0, 0, 255});
    DrawState state;
    const auto vertices = Quad(c.X0, c.Y0, c.X1, c.Y1, {1, 1, 1, 0.5f});
    const RasterStats stats = Rasterizer::Draw(surface, vertices, kQuad, state);
    EXPECT_EQ(stats.Triangles, 2);
    EXPECT_EQ(CountPixels(surface, {128, 128, 128, 255}), c.ExpectedPixels);
    EXPECT_EQ(CountPixels(surface, {191, 191, 191, 255}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharedEdges,
    testing::Values(SharedEdgeCase{"IntegerCorners", 2, 2, 6, 5, 12},
                    // Edges through pixel centres: the left and top ones keep their pixels, the others do not.
                    SharedEdgeCase{"EdgesOnCentres", 0.5f, 0.5f, 2.5f, 2.5f, 4},
                    SharedEdgeCase{"QuarterPixels", 1.25f, 1.75f, 4.75f, 3.25f, 4 * 1},
                    SharedEdgeCase{"SubPixelSliver", 3.1f, 3.1f, 3.4f, 9.0f, 0},
                    SharedEdgeCase{"PastTheSurface", -5, -5, 40, 40, 256}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Rasterizer, KeepsTheTopAndLeftPixelsOfADiagonalSharedByTwoTriangles)
{
    // A fan of four triangles around a centre on a pixel centre: every pixel once, none twice.
    RenderSurface surface(8, 8);
    surface.Clear({0, 0, 0, 255});
    const Color half{1, 1, 1, 0.5f};
    const std::vector<RasterVertex> vertices = {At(4.5f, 4.5f, half), At(0.5f, 0.5f, half), At(7.5f, 0.5f, half),
                                                At(7.5f, 7.5f, half), At(0.5f, 7.5f, half)};
    const std::vector<int> fan = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    (void)Rasterizer::Draw(surface, vertices, fan, DrawState{});
    EXPECT_EQ(CountPixels(surface, {191, 191, 191, 255}), 0);
    EXPECT_EQ(CountPixels(surface, {128, 128, 128, 255}), 49); // the centres from 0.5 to 6.5 on both axes
}

TEST(Rasterizer, CoversEachPixelOnceUnderAFanOfWideAndNarrowTriangles)
{
    // Triangles around an off-grid centre out to the surface's corners, with corners between them at fractional
    // places: the wide ones find their spans by division, the narrow ones pixel by pixel, and together they must
    // still cover every pixel once.
    constexpr int kSide = 64;
    RenderSurface surface(kSide, kSide, {0, 0, 0, 255});
    const Color half{1, 1, 1, 0.5f};
    std::vector<RasterVertex> vertices = {At(30.37f, 33.81f, half)};
    const std::vector<std::pair<float, float>> rim = {{0, 0},      {3.3f, 0},   {40.6f, 0}, {64, 0},
                                                      {64, 2.1f},  {64, 50.2f}, {64, 64},   {61.7f, 64},
                                                      {12.5f, 64}, {0, 64},     {0, 60.9f}, {0, 17.4f}};
    for (const auto& [x, y] : rim)
        vertices.push_back(At(x, y, half));
    std::vector<int> fan;
    for (int i = 1; i <= static_cast<int>(rim.size()); ++i)
        fan.insert(fan.end(), {0, i, i % static_cast<int>(rim.size()) + 1});
    (void)Rasterizer::Draw(surface, vertices, fan, DrawState{});
    EXPECT_EQ(CountPixels(surface, {128, 128, 128, 255}), kSide * kSide);
}

// Whether the centre of pixel (x, row) is inside the triangle, worked out from the rules alone: corners snapped to
// 1/256 pixel (clamped to the coordinate limit), the edge functions in exact integers, and a centre on an edge kept
// only on a top or left one.
bool CentreInside(const RasterVertex& v0, const RasterVertex& v1, const RasterVertex& v2, int x, int row)
{
    struct Point
    {
        std::int64_t X;
        std::int64_t Y;
    };
    const auto snap = [](float value)
    {
        const float limited = std::clamp(value, -Rasterizer::kCoordinateLimit, Rasterizer::kCoordinateLimit);
        return static_cast<std::int64_t>(std::nearbyint(limited * 256.0f));
    };
    Point a{snap(v0.X), snap(v0.Y)};
    Point b{snap(v1.X), snap(v1.Y)};
    Point c{snap(v2.X), snap(v2.Y)};
    const auto edge = [](Point from, Point to, Point p)
    {
        return (p.X - from.X) * (to.Y - from.Y) - (p.Y - from.Y) * (to.X - from.X);
    };
    const std::int64_t area = edge(a, b, c);
    if (area == 0)
        return false;
    if (area < 0)
        std::swap(b, c);
    const auto topLeft = [](Point from, Point to)
    {
        return to.Y > from.Y || (to.Y == from.Y && to.X < from.X);
    };
    const Point centre{x * std::int64_t{256} + 128, row * std::int64_t{256} + 128};
    const auto keeps = [&](Point from, Point to)
    {
        const std::int64_t value = edge(from, to, centre);
        return value > 0 || (value == 0 && topLeft(from, to));
    };
    return keeps(b, c) && keeps(c, a) && keeps(a, b);
}

// Seeded triangles of every shape (slivers a pixel wide, narrow and wide ones, ones far past the surface and past
// the coordinate limit, both windings), each drawn alone, whole and in bands of stripes: each covers exactly the
// pixels whose centres it holds, inside the scissor (and the band's rows).
TEST(Rasterizer, CoversExactlyThePixelCentresInsideEachTriangle)
{
    constexpr int kSide = 90;
    const PixelRect scissor{2, 3, kSide - 1, kSide - 4};
    // Stripes of five rows, stripe s to band s % 3.
    std::vector<std::vector<RowSpan>> bands(3);
    for (int from = scissor.Y0, stripe = 0; from < scissor.Y1; from += 5, ++stripe)
        bands[static_cast<std::size_t>(stripe % 3)].push_back({from, std::min(from + 5, scissor.Y1)});
    SeededFloats next(4242);
    const Color32 drawn{255, 255, 255, 255};
    int covered = 0;
    for (int t = 0; t < 600; ++t)
    {
        const float size = t % 5 == 0 ? 400.0f : t % 5 == 1 ? 60.0f : t % 5 == 2 ? 12.0f : t % 5 == 3 ? 3.0f : 1.2f;
        const float reach = t % 37 == 5 ? 90000.0f : 0.0f; // a corner past the coordinate limit
        const float x = next(-30.0f, kSide + 10.0f);
        const float y = next(-30.0f, kSide + 10.0f);
        std::vector<RasterVertex> corners = {At(x, y), At(x + next(-size, size) + reach, y + next(-size, size)),
                                             At(x + next(-size, size), y + next(-size, size) - reach)};
        if (t % 3 == 1)
            corners[2] = At(corners[1].X + next(-0.8f, 0.8f), y + next(-size, size)); // a sliver
        const std::vector<int> triangle = {0, 1, 2};
        DrawState state;
        state.Scissor = scissor;
        RenderSurface whole(kSide, kSide, {0, 0, 0, 255});
        (void)Rasterizer::Draw(whole, corners, triangle, state);
        RenderSurface banded(kSide, kSide, {0, 0, 0, 255});
        for (std::size_t band = 0; band < bands.size(); ++band)
        {
            DrawState part = state;
            part.Band = DrawState::BandRows{bands[band], band == 0};
            (void)Rasterizer::Draw(banded, corners, triangle, part);
        }
        int wrong = 0;
        for (int row = 0; row < kSide; ++row)
            for (int col = 0; col < kSide; ++col)
            {
                const bool inside = col >= scissor.X0 && col < scissor.X1 && row >= scissor.Y0 && row < scissor.Y1 &&
                                    CentreInside(corners[0], corners[1], corners[2], col, row);
                covered += inside ? 1 : 0;
                wrong += (whole.Pixel(col, row) == drawn) != inside ? 1 : 0;
                wrong += (banded.Pixel(col, row) == drawn) != inside ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0) << "triangle " << t;
    }
    EXPECT_GT(covered, 100000);
}

TEST(Rasterizer, ClipsToTheScissorAndTheMask)
{
    RenderSurface surface(10, 10);
    surface.Clear({0, 0, 0, 255});
    CoverageMask mask(10, 10, 0);
    for (int row = 0; row < 10; ++row)
        for (int x = 0; x < 3; ++x)
            mask.Row(row)[x] = 255;
    DrawState state;
    state.Scissor = PixelRect{1, 2, 8, 4};
    state.Mask = &mask;
    (void)Rasterizer::Draw(surface, Quad(0, 0, 10, 10), kQuad, state);
    EXPECT_EQ(CountPixels(surface, {255, 255, 255, 255}), 2 * 2); // columns 1-2, rows 2-3
    EXPECT_EQ(surface.Pixel(1, 2), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(surface.Pixel(3, 2), (Color32{0, 0, 0, 255}));
}

struct BlendCase
{
    const char* Name;
    Color Source;
    Color32 Destination;
    Color32 Expected;
};

class Blending : public testing::TestWithParam<BlendCase>
{
};

TEST_P(Blending, PutsStraightAlphaSourceOverDestination)
{
    const BlendCase& c = GetParam();
    RenderSurface surface(2, 2);
    surface.Clear(c.Destination);
    (void)Rasterizer::Draw(surface, Quad(0, 0, 2, 2, c.Source), kQuad, DrawState{});
    EXPECT_EQ(surface.Pixel(0, 0), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    testing::Values(BlendCase{"HalfRedOverBlue", {1, 0, 0, 0.5f}, {0, 0, 255, 255}, {128, 0, 128, 255}},
                    BlendCase{"HalfRedOverNothing", {1, 0, 0, 0.5f}, {0, 0, 0, 0}, {255, 0, 0, 128}},
                    BlendCase{"HalfRedOverHalfBlue", {1, 0, 0, 0.5f}, {0, 0, 255, 128}, {170, 0, 85, 192}},
                    BlendCase{"OpaqueReplaces", {0.2f, 0.4f, 0.6f, 1}, {9, 9, 9, 9}, {51, 102, 153, 255}},
                    BlendCase{"TransparentLeaves", {1, 1, 1, 0}, {9, 8, 7, 6}, {9, 8, 7, 6}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Rasterizer, SkipsAndCountsTrianglesWithBadVerticesOrIndices)
{
    RenderSurface surface(8, 8);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<RasterVertex> vertices = Quad(0, 0, 8, 8);
    vertices.push_back(At(nan, 1));
    vertices.push_back(At(2, inf));
    RasterVertex badUv = At(1, 1);
    badUv.U = nan;
    vertices.push_back(badUv);
    const std::vector<int> indices = {0, 1, 4, 0, 5, 2, 6, 1, 2, 0, 1, 7, 0, 1, -1, 0, 1, 2};
    const RasterStats stats = Rasterizer::Draw(surface, vertices, indices, DrawState{});
    EXPECT_EQ(stats.NonFinite, 3);
    EXPECT_EQ(stats.BadIndex, 2);
    EXPECT_EQ(stats.Triangles, 1);
}

TEST(Rasterizer, ClampsHugeCoordinatesInsteadOfOverflowing)
{
    RenderSurface surface(4, 4);
    const std::vector<RasterVertex> vertices = {At(-3e38f, 3e38f), At(-3e38f, -3e38f), At(3e38f, -3e38f),
                                                At(3e38f, 3e38f)};
    const RasterStats stats = Rasterizer::Draw(surface, vertices, kQuad, DrawState{});
    EXPECT_EQ(stats.Triangles, 2);
    EXPECT_EQ(CountPixels(surface, {255, 255, 255, 255}), 16);
}

TEST(Rasterizer, KeepsTheNearerSurfaceWhateverTheOrder)
{
    for (const bool nearFirst : {true, false})
    {
        RenderSurface surface(4, 4);
        surface.ClearDepth();
        DrawState state;
        state.DepthTest = true;
        state.DepthWrite = true;
        const auto nearQuad = Quad(0, 0, 4, 4, {1, 0, 0, 1}, 0.25f);
        const auto farQuad = Quad(0, 0, 4, 4, {0, 0, 1, 1}, 0.75f);
        (void)Rasterizer::Draw(surface, nearFirst ? nearQuad : farQuad, kQuad, state);
        (void)Rasterizer::Draw(surface, nearFirst ? farQuad : nearQuad, kQuad, state);
        EXPECT_EQ(surface.Pixel(2, 2), (Color32{255, 0, 0, 255})) << "near first: " << nearFirst;
    }
}

TEST(Rasterizer, CullsBackFacesOnlyWhenAsked)
{
    RenderSurface surface(4, 4);
    DrawState state;
    state.Cull = CullMode::Back;
    const std::vector<int> reversed = {2, 1, 0, 0, 3, 2};
    EXPECT_EQ(Rasterizer::Draw(surface, Quad(0, 0, 4, 4), kQuad, state).Culled, 0);
    EXPECT_EQ(Rasterizer::Draw(surface, Quad(0, 0, 4, 4), reversed, state).Culled, 2);
    state.Cull = CullMode::None;
    EXPECT_EQ(Rasterizer::Draw(surface, Quad(0, 0, 4, 4), reversed, state).Culled, 0);
}

TEST(Rasterizer, InterpolatesVertexColoursAcrossTheTriangle)
{
    RenderSurface surface(4, 1);
    std::vector<RasterVertex> vertices = Quad(0, 0, 4, 1);
    vertices[0].Colour = vertices[1].Colour = {0, 0, 0, 1};
    vertices[2].Colour = vertices[3].Colour = {1, 1, 1, 1};
    (void)Rasterizer::Draw(surface, vertices, kQuad, DrawState{});
    // Pixel centres at 0.5, 1.5, 2.5 and 3.5 of 4.
    EXPECT_EQ(surface.Pixel(0, 0).r, 32);
    EXPECT_EQ(surface.Pixel(1, 0).r, 96);
    EXPECT_EQ(surface.Pixel(3, 0).r, 223);
}

TEST(Rasterizer, SamplesBilinearlyWithClampingOrByPoint)
{
    const std::vector<Color32> texels = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    TextureView texture;
    texture.Width = 2;
    texture.Height = 1;
    texture.Rgba = texels.data();
    texture.Bound = true;
    EXPECT_NEAR(Rasterizer::Sample(texture, 0.5f, 0.5f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(Rasterizer::Sample(texture, 0.0f, 0.5f).r, 0.0f, 1e-6f); // clamped at the edge texel
    EXPECT_NEAR(Rasterizer::Sample(texture, 2.0f, 0.5f).r, 1.0f, 1e-6f);
    texture.Point = true;
    EXPECT_NEAR(Rasterizer::Sample(texture, 0.49f, 0.5f).r, 0.0f, 1e-6f);
    EXPECT_NEAR(Rasterizer::Sample(texture, 0.51f, 0.5f).r, 1.0f, 1e-6f);
}

TEST(Rasterizer, WeighsTexelsByAlphaSoTransparentOnesLendNoColour)
{
    const std::vector<Color32> texels = {{255, 0, 0, 255}, {0, 255, 0, 0}};
    TextureView texture{2, 1, texels.data(), nullptr, false, true};
    const Color mid = Rasterizer::Sample(texture, 0.5f, 0.5f);
    EXPECT_NEAR(mid.r, 1.0f, 1e-6f);
    EXPECT_NEAR(mid.g, 0.0f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);
}

TEST(Rasterizer, SamplesAnEmptyTextureAsTransparentAndNoTextureAsWhite)
{
    const Texture2D empty;
    EXPECT_EQ(Rasterizer::Sample(TextureView::Of(empty), 0.5f, 0.5f), Color::Clear());
    EXPECT_EQ(Rasterizer::Sample(TextureView{}, 0.5f, 0.5f), Color::White());
}

TEST(RenderSurface, RefusesSizesOfZeroOrAboveTheCap)
{
    EXPECT_FALSE(RenderSurface(0, 10).Valid());
    EXPECT_FALSE(RenderSurface(10, -1).Valid());
    EXPECT_FALSE(RenderSurface(kMaxSurfaceSide + 1, 10).Valid());
    EXPECT_TRUE(RenderSurface(kMaxSurfaceSide, 1).Valid());
}

// A fill written on first use: rows overwritten whole from their written end on never get it, every other pixel
// reads as the fill whichever way it is read.
TEST(RenderSurface, WritesADeferredFillWhereverARowIsNotOverwrittenWhole)
{
    static constexpr Color32 kFill{1, 2, 3, 255};
    static constexpr Color32 kInk{200, 100, 50, 255};
    RenderSurface surface(8, 4, kFill, RenderSurface::Fill::OnFirstUse);
    const auto overwrite = [&surface](int row, int x0, int x1)
    {
        Color32* line = surface.RowToOverwrite(row, x0, x1);
        std::fill(line + x0, line + x1, kInk);
    };
    overwrite(0, 0, 5); // row 0: whole, in two parts from its written end
    overwrite(0, 5, 8);
    overwrite(1, 2, 6); // row 1: not from its written end, so filled first
    overwrite(2, 0, 3); // row 2: only its start; read through Row() below
    const Color32* third = surface.Row(2);
    EXPECT_EQ(third[2], kInk);
    EXPECT_EQ(third[3], kFill);
    EXPECT_EQ(surface.Pixel(7, 3), kFill); // row 3: never touched

    const std::vector<std::string> expected = {"IIIIIIII", "FFIIIIFF", "IIIFFFFF", "FFFFFFFF"};
    const std::vector<Color32>& pixels = surface.Pixels();
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[static_cast<std::size_t>(row * 8 + x)],
                      expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)] == 'I' ? kInk : kFill)
                << "at (" << x << ", " << row << ")";
    // A surface handed on carries no owed fill with it.
    RenderSurface moved(8, 2, kFill, RenderSurface::Fill::OnFirstUse);
    const std::vector<Color32> taken = moved.TakePixels();
    EXPECT_EQ(taken, std::vector<Color32>(16, kFill));
}

// Rows drawn in bands on several threads keep the fill each is owed to themselves: afterwards every row reads as it
// would had one thread written it, a row left part written goes on from where it was, and the old pixels the surface
// took over from a store never show.
TEST(RenderSurface, KeepsEachRowsOwedFillToItselfWhileBandsDraw)
{
    static constexpr Color32 kFill{1, 2, 3, 255};
    static constexpr Color32 kInk{200, 100, 50, 255};
    static constexpr Color32 kStale{9, 9, 9, 9};
    static constexpr int kWidth = 8;
    static constexpr int kRows = 64;
    static constexpr int kRowsABand = 4;
    for (const int threads : {1, 2, 4, 7})
    {
        auto store = std::make_shared<RenderSurface::Memory>();
        store->Pixels.assign(static_cast<std::size_t>(kWidth * kRows), kStale);
        RenderSurface surface(kWidth, kRows, kFill, RenderSurface::Fill::OnFirstUse, store);
        const auto overwrite = [&surface](int row, int x0, int x1)
        {
            Color32* line = surface.RowToOverwrite(row, x0, x1);
            std::fill(line + x0, line + x1, kInk);
        };
        // By the row's place in fives: whole in two parts; not from its written end (filled first); its start only
        // (the rest written after the bands); read only; never touched.
        RasterBands bands(threads);
        surface.BeginBands();
        bands.Run(kRows / kRowsABand,
                  [&](int band)
                  {
                      for (int row = band * kRowsABand; row < (band + 1) * kRowsABand; ++row)
                          switch (row % 5)
                          {
                          case 0:
                              overwrite(row, 0, 5);
                              overwrite(row, 5, kWidth);
                              break;
                          case 1:
                              overwrite(row, 2, 6);
                              break;
                          case 2:
                              overwrite(row, 0, 3);
                              break;
                          case 3:
                              EXPECT_EQ(surface.Row(row)[kWidth - 1], kFill);
                              break;
                          default:
                              break;
                          }
                  });
        surface.EndBands();
        for (int row = 2; row < kRows; row += 5)
            overwrite(row, 3, kWidth);
        const std::vector<std::string> expected = {"IIIIIIII", "FFIIIIFF", "IIIIIIII", "FFFFFFFF", "FFFFFFFF"};
        const std::vector<Color32>& pixels = surface.Pixels();
        for (int row = 0; row < kRows; ++row)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(row * kWidth + x)],
                          expected[static_cast<std::size_t>(row % 5)][static_cast<std::size_t>(x)] == 'I' ? kInk
                                                                                                          : kFill)
                    << threads << " threads, at (" << x << ", " << row << ")";
    }
}

// A texture of w x h texels with a deterministic pattern: every channel jumps between neighbours (the worst case for
// the weights' rounding), and a block of texels is translucent or clear where alpha is asked for.
std::vector<Color32> Pattern(int w, int h, bool translucentBlock)
{
    std::vector<Color32> texels;
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            state = state * 1103515245u + 12345u;
            const auto byte = [&](int shift)
            {
                return static_cast<std::uint8_t>(state >> shift);
            };
            const bool inBlock = translucentBlock && x >= w / 4 && x < w / 2 && y >= h / 4 && y < h / 2;
            texels.push_back({byte(8), byte(16), byte(24), static_cast<std::uint8_t>(inBlock ? x * 60 % 256 : 255)});
        }
    return texels;
}

struct TexturedCase
{
    const char* Name;
    int TextureWidth;
    int TextureHeight;
    bool TranslucentBlock;
    // The texture coordinate at a point of the 32 x 24 target, an affine map: u = U0 + Ux x + Uy y and so on.
    float U0, Ux, Uy, V0, Vx, Vy;
    bool Point;
};

class TexturedCopies : public testing::TestWithParam<TexturedCase>
{
};

// Texels drawn under white are copied through integer weights; every pixel must still be what the sampler gives at
// its centre, within one step of the byte, and a translucent texel must still blend over what is below.
TEST_P(TexturedCopies, MatchTheSamplerAtEveryPixelCentre)
{
    const TexturedCase& c = GetParam();
    constexpr int kWidth = 32;
    constexpr int kHeight = 24;
    const std::vector<Color32> texels = Pattern(c.TextureWidth, c.TextureHeight, c.TranslucentBlock);
    TextureView texture{c.TextureWidth, c.TextureHeight, texels.data(), nullptr, c.Point, true};
    const auto uv = [&c](float x, float y)
    {
        return std::pair{c.U0 + c.Ux * x + c.Uy * y, c.V0 + c.Vx * x + c.Vy * y};
    };
    std::vector<RasterVertex> vertices;
    for (const auto& [x, y] : {std::pair{0.0f, 24.0f}, {0.0f, 0.0f}, {32.0f, 0.0f}, {32.0f, 24.0f}})
    {
        const auto [u, v] = uv(x, y);
        vertices.push_back({x, y, 0.0f, Color::White(), u, v});
    }
    RenderSurface surface(kWidth, kHeight, {0, 0, 0, 255});
    DrawState state;
    state.Texture = texture;
    const RasterStats stats = Rasterizer::Draw(surface, vertices, kQuad, state);
    EXPECT_EQ(stats.Pixels, kWidth * kHeight);
    int worst = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
        {
            const auto [u, v] = uv(static_cast<float>(x) + 0.5f, static_cast<float>(row) + 0.5f);
            const Color s = Rasterizer::Sample(texture, u, v);
            // Over opaque black: each channel times the source's alpha.
            const auto expected = [&](float channel)
            {
                return static_cast<int>(std::lround(channel * s.a * 255.0f));
            };
            const Color32 got = surface.Pixel(x, row);
            for (const auto& [want, have] :
                 {std::pair{expected(s.r), got.r}, {expected(s.g), got.g}, {expected(s.b), got.b}, {255, got.a}})
                worst = std::max(worst, std::abs(want - static_cast<int>(have)));
        }
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TexturedCopies,
    testing::Values(
        // Magnified along rows, as a full-screen image shows a small texture.
        TexturedCase{"Magnified", 5, 4, false, 0, 1.0f / 32, 0, 1, 0, -1.0f / 24, false},
        TexturedCase{"Minified", 64, 48, false, 0, 1.0f / 32, 0, 1, 0, -1.0f / 24, false},
        TexturedCase{"MirroredAndClampedAtTheEdges", 7, 5, false, 1.3f, -1.6f / 32, 0, 1.2f, 0, -1.4f / 24, false},
        TexturedCase{"Rotated", 9, 9, false, 0.1f, 0.02f, 0.01f, 0.9f, 0.01f, -0.025f, false},
        TexturedCase{"TranslucentTexelsBlend", 8, 8, true, 0, 1.0f / 32, 0, 1, 0, -1.0f / 24, false},
        TexturedCase{"PointSampled", 5, 4, false, 0, 1.0f / 32, 0, 1, 0, -1.0f / 24, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The target of the row copies' cases: odd on purpose.
constexpr int kRowsWidth = 97;
constexpr int kRowsHeight = 61;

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
    const std::vector<Color32> texels = Pattern(c.TextureWidth, c.TextureHeight, c.TranslucentBlock);
    DrawState state;
    state.Texture = TextureView{c.TextureWidth, c.TextureHeight, texels.data(), nullptr, false, true};
    // Lower left, upper left, upper right, lower right, as the toolkit builds a quad (y down in the target).
    const std::vector<RasterVertex> quad = {{c.X0, c.Y1, 0, Color::White(), c.U0, c.V0},
                                            {c.X0, c.Y0, 0, Color::White(), c.U0, c.V1},
                                            {c.X1, c.Y0, 0, Color::White(), c.U1, c.V1},
                                            {c.X1, c.Y1, 0, Color::White(), c.U1, c.V0}};
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};

    constexpr Color32 kBlack{0, 0, 0, 255};
    RenderSurface rows(kRowsWidth, kRowsHeight, kBlack, RenderSurface::Fill::OnFirstUse);
    const RasterStats byRows = Rasterizer::Draw(rows, quad, indices, state);
    RenderSurface pixels(kRowsWidth, kRowsHeight, kBlack);
    state.PixelByPixel = true;
    const RasterStats byPixels = Rasterizer::Draw(pixels, quad, indices, state);

    EXPECT_GT(byRows.Pixels, 0);
    EXPECT_EQ(byRows.Pixels, byPixels.Pixels);
    EXPECT_EQ(Differences(rows, pixels), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RowCopies,
    testing::Values(
        // A small texture stretched over the target, as a full-screen image shows one.
        RowCase{"ScaledUp", 7, 5, 0, 0, kRowsWidth, kRowsHeight, 0, 0, 1, 1, false},
        RowCase{"ScaledUpAtASubPixelOffset", 11, 6, 3.3f, 2.7f, 90.6f, 58.2f, 0, 0, 1, 1, false},
        RowCase{"ScaledDown", 300, 200, 0, 0, kRowsWidth, kRowsHeight, 0, 0, 1, 1, false},
        RowCase{"OneToOne", kRowsWidth, kRowsHeight, 0, 0, kRowsWidth, kRowsHeight, 0, 0, 1, 1, false},
        RowCase{"OneToOneAtAnOffset", 40, 30, 10, 5, 50, 35, 0, 0, 1, 1, false},
        RowCase{"OneTexelAPixelBetweenCentres", 40, 30, 10.5f, 5.25f, 50.5f, 35.25f, 0, 0, 1, 1, false},
        RowCase{"OddWidth", 13, 9, 0, 0, 33, kRowsHeight, 0, 0, 1, 1, false},
        RowCase{"ClippedAtTheEdges", 16, 16, -20.5f, -10.25f, 120.75f, 70.5f, 0, 0, 1, 1, false},
        RowCase{"Mirrored", 9, 7, 4, 3, 80, 55, 1, 1, 0, 0, false},
        RowCase{"PartOfTheTexture", 20, 20, 0, 0, kRowsWidth, kRowsHeight, 0.2f, 0.3f, 0.7f, 0.9f, false},
        RowCase{"BeyondTheTextureClamped", 10, 8, 0, 0, kRowsWidth, kRowsHeight, -0.5f, -0.5f, 1.5f, 1.5f, false},
        RowCase{"TranslucentTexelsBlend", 16, 16, 0, 0, kRowsWidth, kRowsHeight, 0, 0, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Coverage bytes as a glyph page holds them: runs of clear and solid texels with soft edges between.
std::vector<std::uint8_t> CoveragePattern(int w, int h)
{
    std::vector<std::uint8_t> texels;
    std::uint32_t state = 777;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            state = state * 1103515245u + 12345u;
            const int kind = static_cast<int>(state >> 28) % 4;
            texels.push_back(kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(state >> 16));
        }
    return texels;
}

struct GlyphCase
{
    const char* Name;
    float X0, Y0, X1, Y1; // the quad in target pixels, upright unless Turn is set
    float U0, V0, U1, V1; // texture coordinates at its left, bottom, right and top
    Color Colour;
    float Grayscale;
    bool TranslucentTarget; // the target's alpha varies below 255
    bool Turn;              // the quad's right side lowered by a third of its height: rows cross texel rows
};

void PrintTo(const GlyphCase& c, std::ostream* out)
{
    *out << c.Name;
}

class GlyphSpans : public testing::TestWithParam<GlyphCase>
{
};

// An alpha texture under one colour, blended over what is below (a text's glyphs), has the bytes of the same quad
// drawn through the sampler a pixel at a time, and counts the same pixels.
TEST_P(GlyphSpans, GiveTheBytesOfThePixelByPixelPath)
{
    const GlyphCase& c = GetParam();
    constexpr int kSide = 64;
    const std::vector<std::uint8_t> coverage = CoveragePattern(kSide, kSide);
    DrawState state;
    state.Texture = TextureView{kSide, kSide, nullptr, coverage.data(), false, true};
    state.Grayscale = c.Grayscale;
    const float drop = c.Turn ? (c.Y1 - c.Y0) / 3.0f : 0.0f;
    const std::vector<RasterVertex> quad = {{c.X0, c.Y1, 0, c.Colour, c.U0, c.V0},
                                            {c.X0, c.Y0, 0, c.Colour, c.U0, c.V1},
                                            {c.X1, c.Y0 + drop, 0, c.Colour, c.U1, c.V1},
                                            {c.X1, c.Y1 + drop, 0, c.Colour, c.U1, c.V0}};
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};

    const auto target = [&c]
    {
        RenderSurface surface(kRowsWidth, kRowsHeight);
        for (int row = 0; row < kRowsHeight; ++row)
            for (int x = 0; x < kRowsWidth; ++x)
                surface.Row(row)[x] = {static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(row * 7),
                                       static_cast<std::uint8_t>(x * row),
                                       static_cast<std::uint8_t>(c.TranslucentTarget ? (x * 13 + row * 3) % 256 : 255)};
        return surface;
    };
    RenderSurface spans = target();
    const RasterStats bySpans = Rasterizer::Draw(spans, quad, indices, state);
    RenderSurface pixels = target();
    state.PixelByPixel = true;
    const RasterStats byPixels = Rasterizer::Draw(pixels, quad, indices, state);

    EXPECT_GT(bySpans.Pixels, 0);
    EXPECT_EQ(bySpans.Pixels, byPixels.Pixels);
    EXPECT_EQ(Differences(spans, pixels), 0);
    EXPECT_FALSE(spans.Pixels() == target().Pixels()) << "the quad drew something";
}

INSTANTIATE_TEST_SUITE_P(
    Quads, GlyphSpans,
    testing::Values(
        // A glyph's part of its page at one texel a pixel, at a sub-pixel offset, as a text's glyphs sit.
        GlyphCase{"OneTexelAPixelOffCentre",
                  10.3f,
                  5.6f,
                  50.3f,
                  41.6f,
                  0.125f,
                  0.25f,
                  0.75f,
                  0.8125f,
                  {1, 1, 1, 1},
                  0,
                  false,
                  false},
        GlyphCase{
            "OnTexelCentres", 10, 5, 50, 41, 0.125f, 0.25f, 0.75f, 0.8125f, {0.9f, 0.2f, 0.1f, 1}, 0, false, false},
        GlyphCase{"TranslucentColour",
                  3.7f,
                  2.2f,
                  43.7f,
                  38.2f,
                  0.1f,
                  0.15f,
                  0.725f,
                  0.7125f,
                  {0.2f, 0.5f, 0.9f, 0.6f},
                  0,
                  false,
                  false},
        GlyphCase{"OverATranslucentTarget",
                  3.7f,
                  2.2f,
                  43.7f,
                  38.2f,
                  0.1f,
                  0.15f,
                  0.725f,
                  0.7125f,
                  {1, 0.8f, 0.3f, 0.8f},
                  0,
                  true,
                  false},
        GlyphCase{"Grayscale",
                  3.7f,
                  2.2f,
                  43.7f,
                  38.2f,
                  0.1f,
                  0.15f,
                  0.725f,
                  0.7125f,
                  {1, 0.1f, 0.3f, 1},
                  0.7f,
                  false,
                  false},
        // The whole page, its edges clamped.
        GlyphCase{"TheWholeTexture", 10.3f, 5.6f, 74.3f, 69.6f, 0, 0, 1, 1, {1, 1, 1, 1}, 0, false, false},
        GlyphCase{"ScaledUp", 0, 0, kRowsWidth, kRowsHeight, 0.1f, 0.2f, 0.4f, 0.6f, {1, 1, 1, 1}, 0, true, false},
        GlyphCase{"ScaledDown",
                  20.5f,
                  10.25f,
                  52.5f,
                  40.25f,
                  0.05f,
                  0.05f,
                  0.95f,
                  0.95f,
                  {0.3f, 0.3f, 0.3f, 0.9f},
                  0,
                  false,
                  false},
        GlyphCase{"Mirrored", 4, 3, 44, 39, 0.75f, 0.8125f, 0.125f, 0.25f, {1, 1, 1, 1}, 0, false, false},
        GlyphCase{"BeyondTheTextureClamped",
                  0,
                  0,
                  kRowsWidth,
                  kRowsHeight,
                  -0.5f,
                  -0.5f,
                  1.5f,
                  1.5f,
                  {1, 1, 1, 1},
                  0,
                  true,
                  false},
        GlyphCase{
            "ClippedAtTheEdges", -20.5f, -10.25f, 120.75f, 70.5f, 0, 0, 1, 1, {0.5f, 1, 0.5f, 1}, 0, false, false},
        GlyphCase{"Turned", 8.2f, 4.4f, 70.9f, 40.1f, 0.05f, 0.05f, 0.95f, 0.95f, {1, 1, 1, 0.9f}, 0, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{
namespace
{

// Seeded triangles, the t-th of sizes[t % sizes.size()]: its corners within that size right of and below a seeded
// point of [x0, x1) x [y0, y1), each at a seeded depth, in a seeded opaque colour (alpha(t) sets its opacity, when
// given).
template <typename Index>
void AddSeededTriangles(SeededFloats& next, int count, std::initializer_list<float> sizes, PixelRect area,
                        std::vector<RasterVertex>& vertices, std::vector<Index>& indices,
                        const std::function<float(int)>& alpha = {})
{
    const std::vector<float> cycle(sizes);
    for (int t = 0; t < count; ++t)
    {
        const float size = cycle[static_cast<std::size_t>(t) % cycle.size()];
        const float x = next(static_cast<float>(area.X0), static_cast<float>(area.X1));
        const float y = next(static_cast<float>(area.Y0), static_cast<float>(area.Y1));
        Color colour{next(0, 1), next(0, 1), next(0, 1), 1.0f};
        if (alpha)
            colour.a = alpha(t);
        for (int corner = 0; corner < 3; ++corner)
        {
            indices.push_back(static_cast<Index>(vertices.size()));
            vertices.push_back(At(x + next(0, size), y + next(0, size), colour, next(0.0f, 1.0f)));
        }
    }
}

struct DepthSpanCase
{
    const char* Name;
    bool DepthTest;
    bool DepthWrite;
    float Grayscale;
};

void PrintTo(const DepthSpanCase& c, std::ostream* out)
{
    *out << c.Name;
}

class DepthSpans : public testing::TestWithParam<DepthSpanCase>
{
};

// Opaque one-colour triangles under a depth test take spans of their own; under a mask of full coverage they go
// pixel by pixel. Both give the same bytes, the same depths and the same counts, over triangles of every size
// (spans of every length, narrow and wide ones), overlapping at slanted depths.
TEST_P(DepthSpans, GiveTheBytesAndDepthsOfThePixelByPixelPath)
{
    const DepthSpanCase& c = GetParam();
    constexpr int kSide = 97;
    SeededFloats next(12345);
    std::vector<RasterVertex> vertices;
    std::vector<int> indices;
    AddSeededTriangles(next, 300, {90.0f, 20.0f, 4.0f}, PixelRect{-10, -10, kSide, kSide}, vertices, indices);
    DrawState state;
    state.DepthTest = c.DepthTest;
    state.DepthWrite = c.DepthWrite;
    state.Grayscale = c.Grayscale;
    RenderSurface spans(kSide, kSide, {10, 20, 30, 255}, RenderSurface::Fill::OnFirstUse);
    spans.ClearDepth();
    const RasterStats bySpans = Rasterizer::Draw(spans, vertices, indices, state);
    RenderSurface pixels(kSide, kSide, {10, 20, 30, 255});
    pixels.ClearDepth();
    const CoverageMask full(kSide, kSide, 255);
    state.Mask = &full;
    const RasterStats byPixels = Rasterizer::Draw(pixels, vertices, indices, state);

    EXPECT_GT(bySpans.Pixels, kSide * kSide / 2);
    EXPECT_EQ(bySpans.Pixels, byPixels.Pixels);
    EXPECT_EQ(bySpans.Triangles, byPixels.Triangles);
    EXPECT_EQ(Differences(spans, pixels, /*depths=*/true), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DepthSpans,
                         testing::Values(DepthSpanCase{"TestedAndWritten", true, true, 0.0f},
                                         DepthSpanCase{"TestedOnly", true, false, 0.0f},
                                         DepthSpanCase{"WrittenOnly", false, true, 0.0f},
                                         DepthSpanCase{"Greyed", true, true, 0.6f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A draw cut into row bands (stripes of rows dealt out in turn, each band drawn on its own) gives the bytes, the depths
// and, added up over the bands, the counts of the same draw in one go: every triangle counted by one band, faults and
// back faces among them, whatever the stripe, the band count and where the bands start.
struct BandCase
{
    const char* Name;
    int Bands;
    int Stripe;
    int Top; // rows above the scissor that the stripes start at
};

void PrintTo(const BandCase& c, std::ostream* out)
{
    *out << c.Name;
}

class Bands : public testing::TestWithParam<BandCase>
{
};

TEST_P(Bands, GiveTheBytesDepthsAndCountsOfOneDraw)
{
    const BandCase& c = GetParam();
    constexpr int kSide = 101;
    SeededFloats next(777);
    std::vector<RasterVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Every seventh half opaque, blended through the general path.
    AddSeededTriangles(next, 400, {120.0f, 30.0f, 6.0f, 1.5f}, PixelRect{-20, -40, kSide + 10, kSide + 40}, vertices,
                       indices, [](int t) { return t % 7 == 3 ? 0.5f : 1.0f; });
    // Faults: an index past the vertices, a corner whose row is not a number, one behind the near plane.
    vertices.push_back(At(std::numeric_limits<float>::quiet_NaN(), 50.0f));
    vertices.push_back(At(10.0f, std::numeric_limits<float>::quiet_NaN()));
    vertices.push_back(At(20.0f, 30.0f, Color::White(), -0.5f));
    const auto last = static_cast<std::uint32_t>(vertices.size());
    indices.insert(indices.end(), {0, 1, last + 5, last - 3, 1, 2, last - 2, 1, 2, last - 1, 1, 2});
    DrawState state;
    state.DepthTest = true;
    state.DepthWrite = true;
    state.DropNearPlane = true;
    state.Cull = CullMode::Back;
    const PixelRect scissor{3, 7, kSide - 2, kSide - 5};
    state.Scissor = scissor;

    RenderSurface whole(kSide, kSide, {10, 20, 30, 255});
    whole.ClearDepth();
    const RasterStats once = Rasterizer::Draw(whole, vertices, indices, state);
    RenderSurface banded(kSide, kSide, {10, 20, 30, 255});
    banded.ClearDepth();
    // Stripes of c.Stripe rows from c.Top rows above the scissor, stripe s to band s % c.Bands.
    std::vector<std::vector<RowSpan>> rows(static_cast<std::size_t>(c.Bands));
    for (int from = scissor.Y0 - c.Top, stripe = 0; from < scissor.Y1; from += c.Stripe, ++stripe)
    {
        const RowSpan part{std::max(from, scissor.Y0), std::min(from + c.Stripe, scissor.Y1)};
        if (part.From < part.To)
            rows[static_cast<std::size_t>(stripe % c.Bands)].push_back(part);
    }
    RasterStats added;
    for (int band = 0; band < c.Bands; ++band)
    {
        DrawState part = state;
        part.Band = DrawState::BandRows{rows[static_cast<std::size_t>(band)], band == 0};
        added += Rasterizer::Draw(banded, vertices, indices, part);
    }

    EXPECT_GT(once.Pixels, kSide * kSide / 2);
    EXPECT_GT(once.Culled, 50);
    EXPECT_EQ(once.BadIndex, 1);
    EXPECT_EQ(once.NonFinite, 2);
    EXPECT_EQ(once.BehindNear, 1);
    EXPECT_EQ(added.Pixels, once.Pixels);
    EXPECT_EQ(added.Triangles, once.Triangles);
    EXPECT_EQ(added.Culled, once.Culled);
    EXPECT_EQ(added.BadIndex, once.BadIndex);
    EXPECT_EQ(added.NonFinite, once.NonFinite);
    EXPECT_EQ(added.BehindNear, once.BehindNear);
    EXPECT_EQ(Differences(banded, whole, /*depths=*/true), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, Bands,
                         testing::Values(BandCase{"OneBand", 1, 32, 0}, BandCase{"TwoBandsOfOneRow", 2, 1, 0},
                                         BandCase{"ThreeBandsOfSevenRows", 3, 7, 0},
                                         BandCase{"FourBandsStartedAbove", 4, 5, 3},
                                         BandCase{"MoreBandsThanStripes", 40, 9, 0},
                                         BandCase{"OneStripeABand", 2, 45, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
