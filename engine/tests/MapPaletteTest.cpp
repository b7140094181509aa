#include "engine/MapPalette.h"

#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Four colours far apart in every channel, so a wrong weight shows in each.
constexpr Color kRed{0.8f, 0.1f, 0.2f, 1.0f};
constexpr Color kGreen{0.2f, 0.9f, 0.4f, 1.0f};
constexpr Color kBlue{0.1f, 0.3f, 0.7f, 0.5f};
constexpr Color kBlack{0.6f, 0.5f, 0.0f, 1.0f};

struct ResolveCase
{
    const char* Name;
    Color Vertex;
    Color Expected;
};

class MapPaletteResolve : public TestRuntime, public testing::WithParamInterface<ResolveCase>
{
};

TEST_P(MapPaletteResolve, GivesTheColourOfTheVertexColoursChannel)
{
    auto material = std::make_shared<Material>(Shader::Find(*Runtime, MapPalette::kShaderName));
    material->SetColor(MapPalette::kRed, kRed);
    material->SetColor(MapPalette::kGreen, kGreen);
    material->SetColor(MapPalette::kBlue, kBlue);
    material->SetColor(MapPalette::kBlack, kBlack);
    const Color c = MapPalette::Resolve(*material, GetParam().Vertex);
    const Color e = GetParam().Expected;
    EXPECT_NEAR(c.r, e.r, 1e-6f);
    EXPECT_NEAR(c.g, e.g, 1e-6f);
    EXPECT_NEAR(c.b, e.b, 1e-6f);
    EXPECT_NEAR(c.a, e.a, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapPaletteResolve,
    testing::Values(ResolveCase{"Red", Color::Red(), kRed}, ResolveCase{"Green", Color::Green(), kGreen},
                    ResolveCase{"Blue", Color::Blue(), kBlue}, ResolveCase{"Black", Color::Black(), kBlack},
                    // Half red leaves the other half to black.
                    ResolveCase{"HalfRed", {0.5f, 0.0f, 0.0f, 1.0f}, {0.7f, 0.3f, 0.1f, 1.0f}},
                    // Halfway between the green and blue parts of a mesh.
                    ResolveCase{"GreenToBlue", {0.0f, 0.5f, 0.5f, 1.0f}, {0.15f, 0.6f, 0.55f, 0.75f}},
                    // A mesh without colours is drawn white: the mean of the three colours.
                    ResolveCase{"White", Color::White(), {1.1f / 3, 1.3f / 3, 1.3f / 3, 2.5f / 3}},
                    ResolveCase{"AboveOne", {2.0f, 0.0f, 0.0f, 1.0f}, kRed},
                    ResolveCase{"NotANumber", {kNaN, kNaN, kNaN, 1.0f}, kBlack},
                    ResolveCase{"VertexAlpha", {1.0f, 0.0f, 0.0f, 0.25f}, {0.8f, 0.1f, 0.2f, 0.25f}}),
    [](const auto& info) { return std::string(info.param.Name); });

using MapPaletteMaterial = TestRuntime;

TEST_F(MapPaletteMaterial, OnlyAMaterialOfThePaletteShaderIsAPaletteMaterialAndItsUnsetColoursAreWhite)
{
    const Material palette(Shader::Find(*Runtime, "RUVADI/MapPalette"));
    EXPECT_TRUE(MapPalette::IsPaletteMaterial(palette));
    EXPECT_FALSE(MapPalette::IsPaletteMaterial(Material(Shader::Find(*Runtime, "RUVADI/Unlit"))));
    EXPECT_FALSE(MapPalette::IsPaletteMaterial(Material("RUVADI/MapPalette"))); // a name alone is not the shader
    EXPECT_EQ(MapPalette::Resolve(palette, Color::Green()), Color::White());
}

} // namespace
} // namespace Ruvadi::Engine
