/*
 * Checks the circle-grid raycast of RaycastTools, the grouping of its hits into flat surfaces and
 * the debug lines drawn from its results. A test lays floor patches with Floors, fires the grid
 * through Test, which fills Normal, Centre and Results in the fixture, and then reads those three.
 * Floors must come first, since it builds the collider that the rays strike. RayFeet repeats the
 * ray layout for patches and expectations, so a change of the grid's size, order or radius must be
 * made there too.
 */
#include "economy/packopening/RaycastTools.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Vector3;
using Criteria = RaycastTools::SelectionCriteria;

constexpr float kRadius = 0.5f;
// Straight above the origin, so the offsets from RayFeet serve as world x and z unchanged.
const Vector3 kStart{0.0f, 2.0f, 0.0f};
const Vector3 kDown{0.0f, -1.0f, 0.0f};
const Vector3 kForward{0.0f, 0.0f, 1.0f};

// The test fires down with forward as its up: its rays stand at these (x, z), in firing order (x, then z).
std::vector<Vector3> RayFeet()
{
    std::vector<Vector3> feet;
    // Eight rays span the diameter with seven gaps: the step is 1/7, about 0.143, and the
    // coordinates run -0.5, -0.357, -0.214, -0.071 and their mirror images.
    const float step = 2.0f * kRadius / 7.0f;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
        {
            const Vector3 offset{step * static_cast<float>(i) - kRadius, 0.0f, step * static_cast<float>(j) - kRadius};
            // Drops the grid's corners. In units of 1/14 the coordinates are 1, 3, 5 and 7 and the
            // radius is 7: (5, 3) gives 34 <= 49 and stays, while (5, 5) and (7, 1) give 50 and
            // go. The columns left hold 4, 6, 6, 6, 6 and 4 rays, which makes the 32 the tests
            // expect.
            if (offset.Magnitude() <= kRadius)
                feet.push_back(offset);
        }
    return feet;
}

// A room of one small floor patch under each chosen ray, at the height the layout gives it (none: no patch).
class CircleGridTest : public Engine::TestRuntime
{
protected:
    void Floors(const std::function<std::optional<float>(std::size_t ray)>& heightOf)
    {
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
        const auto feet = RayFeet();
        for (std::size_t ray = 0; ray < feet.size(); ++ray)
        {
            const auto height = heightOf(ray);
            if (!height)
                continue;
            // Counted from the vertices already laid, not as ray * 4, because a ray without a
            // patch adds none.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // Half a patch's side: patches 0.04 wide cannot reach a neighbouring ray 0.143 away,
            // so a ray without a patch hits nothing.
            const float h = 0.02f;
            for (const Vector3 corner : {Vector3{-h, 0, -h}, Vector3{h, 0, -h}, Vector3{h, 0, h}, Vector3{-h, 0, h}})
                vertices.push_back(feet[ray] + corner + Vector3{0.0f, *height, 0.0f});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        auto mesh = std::make_shared<Engine::Mesh>("Patches");
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(indices));
        mesh->UploadMeshData(false);
        Runtime->CreateObject("Room").AddComponent<Engine::MeshCollider>().SharedMesh = std::move(mesh);
    }

    bool Test(Criteria criteria)
    {
        return RaycastTools::CircleGridTest(*Runtime, kStart, kDown, kForward, kRadius, 5.0f, criteria, Normal, Centre,
                                            Results);
    }
    [[nodiscard]] int Selected() const
    {
        int count = 0;
        for (const auto& result : Results)
            count += result.InSelectedGroup ? 1 : 0;
        return count;
    }

    Vector3 Normal;
    Vector3 Centre;
    std::vector<RaycastTools::CircleTestResult> Results;
};

TEST_F(CircleGridTest, AFlatFloorUnderTheDiscIsOneGroupOfThirtyTwo)
{
    Floors([](std::size_t) { return -1.0f; });
    ASSERT_TRUE(Test(Criteria::BiggestSurface));
    ASSERT_EQ(Results.size(), 32u);
    EXPECT_EQ(Selected(), 32);
    Vector3 mean;
    for (const auto& result : Results)
    {
        EXPECT_TRUE(result.Hit);
        mean = mean + result.HitPosition / 32.0f;
    }
    EXPECT_NEAR(Centre.x, mean.x, 1e-5f);
    EXPECT_NEAR(Centre.y, -1.0f, 1e-5f);
    EXPECT_NEAR(Centre.z, mean.z, 1e-5f);
    EXPECT_NEAR(Normal.y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Results.front().StartPosition.x, -kRadius + 2.0f * kRadius / 7.0f) << "fired column by column";
    // The end is the ray's full reach, 2 - 5 = -3, not the hit at -1.
    EXPECT_FLOAT_EQ(Results.front().EndPosition.y, kStart.y - 5.0f);
}

struct HitCount
{
    const char* Name;
    std::size_t Hits;
    bool Found;
};

class TooFewHits : public CircleGridTest, public testing::WithParamInterface<HitCount>
{
};

// Three hits make no surface, four do. Without one the outputs are still filled: the centre with
// the start, the normal with the firing direction negated. The first four rays are the whole first
// column, so the threshold goes by the number of hits and not by their spread.
TEST_P(TooFewHits, MakeNoSurfaceAndAnswerTheStartAndTheReversedDirection)
{
    Floors([](std::size_t ray) { return ray < GetParam().Hits ? std::optional<float>(-1.0f) : std::nullopt; });
    EXPECT_EQ(Test(Criteria::BiggestSurface), GetParam().Found);
    EXPECT_EQ(Results.size(), 32u) << "every ray is reported, hit or not";
    if (GetParam().Found)
    {
        EXPECT_EQ(Selected(), static_cast<int>(GetParam().Hits));
        EXPECT_NEAR(Centre.y, -1.0f, 1e-5f);
        return;
    }
    EXPECT_EQ(Centre, kStart);
    EXPECT_EQ(Normal, (Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Selected(), 0);
}

INSTANTIATE_TEST_SUITE_P(CircleGridTest, TooFewHits,
                         testing::Values(HitCount{"None", 0, false}, HitCount{"Three", 3, false},
                                         HitCount{"Four", 4, true}),
                         [](const testing::TestParamInfo<HitCount>& info) { return std::string(info.param.Name); });

struct TwoFloors
{
    const char* Name;
    std::size_t UpperRays; // the first rays fired land on the upper floor (y -1), the rest on the lower (y -1.5)
    Criteria Criterion;
    float ExpectedHeight;
};

class TwoParallelFloors : public CircleGridTest, public testing::WithParamInterface<TwoFloors>
{
};

// The floors lie 0.5 apart, more than the 0.1 a hit may stray from a group's plane, so they form
// two groups. With 16 rays on each, the upper one wins because ray 0 seeded it.
TEST_P(TwoParallelFloors, AreChosenByTheCriterionAndTiesKeepTheFirstSeeded)
{
    Floors([](std::size_t ray) { return ray < GetParam().UpperRays ? -1.0f : -1.5f; });
    ASSERT_TRUE(Test(GetParam().Criterion));
    EXPECT_NEAR(Centre.y, GetParam().ExpectedHeight, 1e-5f);
    // The exact comparison works because the table holds this same literal. With 12 upper rays and
    // -1.5 expected, 32 - 12 = 20 hits are selected.
    const int expected = GetParam().ExpectedHeight == -1.0f ? static_cast<int>(GetParam().UpperRays)
                                                            : 32 - static_cast<int>(GetParam().UpperRays);
    EXPECT_EQ(Selected(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CircleGridTest, TwoParallelFloors,
    testing::Values(TwoFloors{"BiggestTakesTheLargerUpper", 20, Criteria::BiggestSurface, -1.0f},
                    TwoFloors{"BiggestTakesTheLargerLower", 12, Criteria::BiggestSurface, -1.5f},
                    TwoFloors{"LowestTakesTheLowerEvenWhenSmaller", 20, Criteria::LowestSurface, -1.5f},
                    TwoFloors{"ATieKeepsTheFloorOfTheFirstRay", 16, Criteria::BiggestSurface, -1.0f}),
    [](const testing::TestParamInfo<TwoFloors>& info) { return std::string(info.param.Name); });

TEST_F(CircleGridTest, AHitJoinsWithinATenthOfTheSeedsPlaneAndAMissNever)
{
    using Result = RaycastTools::CircleTestResult;
    const Result seed(true, {}, {}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    RaycastTools::CircleTestGroup group(seed);
    const Result near(true, {}, {}, {0.3f, 0.1f, 0.0f}, {0.0f, 1.0f, 0.0f});
    const Result below(true, {}, {}, {0.3f, -0.1f, 0.0f}, {0.0f, 1.0f, 0.0f});
    const Result far(true, {}, {}, {0.3f, 0.11f, 0.0f}, {0.0f, 1.0f, 0.0f});
    const Result miss(false, {}, {}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // Comparisons with NaN are false, so a check that rejects what is farther than the limit would
    // let this hit in, and the group's centre would become NaN.
    const Result lost(true, {}, {}, {0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.0f, 1.0f, 0.0f});
    EXPECT_TRUE(group.TryAddPoint(near));
    EXPECT_TRUE(group.TryAddPoint(below));
    EXPECT_FALSE(group.TryAddPoint(far));
    EXPECT_FALSE(group.TryAddPoint(miss)) << "on the plane, but a miss";
    EXPECT_FALSE(group.TryAddPoint(lost));
    // The seed counts as a member, so the centre's x is (0 + 0.3 + 0.3) / 3 = 0.2.
    EXPECT_EQ(group.Count(), 3u);
    EXPECT_NEAR(group.Center().x, 0.2f, 1e-6f);

    const Result against(true, {}, {}, {0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    RaycastTools::CircleTestGroup opposed(seed);
    // Joining looks at the position, not at the normal, so the opposite hit gets in. The normals
    // then sum to zero, which has no length to normalise by; the answer must be the zero vector
    // and not NaN.
    ASSERT_TRUE(opposed.TryAddPoint(against));
    EXPECT_EQ(opposed.Normal(), Vector3{}) << "normals that cancel out give no direction";
}

// A floor at height 0 has its plane through the origin, so distance alone would admit the misses
// and their Hit flag has to keep them out. Rays 0, 2 and so on up to 30 hit, hence 16.
TEST_F(CircleGridTest, MissesNeverJoinAGroupWhereverTheyLie)
{
    // Every other ray hits; the misses' positions (the origin) lie on no floor, so they could join only by mistake.
    Floors([](std::size_t ray) { return ray % 2 == 0 ? std::optional<float>(0.0f) : std::nullopt; });
    ASSERT_TRUE(Test(Criteria::BiggestSurface));
    for (const auto& result : Results)
        EXPECT_EQ(result.InSelectedGroup, result.Hit);
    EXPECT_EQ(Selected(), 16);
}

TEST_F(CircleGridTest, TheDebugLinesDrawEachRayAndAreReusedAfterReset)
{
    Floors([](std::size_t ray) { return ray < 30 ? std::optional<float>(-1.0f) : std::nullopt; });
    ASSERT_TRUE(Test(Criteria::BiggestSurface));
    auto& lines = Runtime->CreateObject("DebugLines").AddComponent<RaycastToolsDebugLines>();
    lines.LineTemplate = std::make_shared<Engine::ObjectTemplate>("Line",
                                                                  [](Engine::Runtime& r) -> Engine::GameObject&
                                                                  {
                                                                      auto& object = r.CreateObject("Line");
                                                                      object.AddComponent<Engine::LineRenderer>();
                                                                      return object;
                                                                  });
    lines.AddCircleTest(Results, true, Centre, Normal);
    // 30 hits with two lines each, 2 misses with one, and the surface's normal.
    ASSERT_EQ(lines.LineIndex(), 63);
    ASSERT_EQ(lines.TestLines().size(), 63u);
    const Engine::Color green{0, 1, 0, 1};
    const Engine::Color red{1, 0, 0, 1};
    EXPECT_EQ(lines.TestLines()[0]->StartColor, green);
    EXPECT_EQ(lines.TestLines()[60]->StartColor, red);
    EXPECT_EQ(lines.TestLines()[62]->StartColor, (Engine::Color{1, 1, 1, 1}));
    EXPECT_NEAR(lines.TestLines()[62]->GetPosition(1).y, -0.5f, 1e-5f) << "half a metre up from the surface";

    // Reset disables the lines and rewinds the index but keeps the lines for reuse. The second
    // drawing has no normal, so it takes 30 * 2 + 2 = 62 and the last line stays disabled.
    lines.Reset();
    for (const auto* line : lines.TestLines())
        EXPECT_FALSE(line->Enabled());
    lines.AddCircleTest(Results, false, Centre, Normal);
    EXPECT_EQ(lines.TestLines().size(), 63u) << "no new lines";
    EXPECT_EQ(lines.LineIndex(), 62);
    EXPECT_EQ(lines.TestLines()[0]->StartColor, (Engine::Color{0, 0, 1, 1})) << "without a surface, hits are blue";
    EXPECT_FALSE(lines.TestLines()[62]->Enabled());
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
