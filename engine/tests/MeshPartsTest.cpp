/*
 * Tests a mesh whose triangle list is cut into sub-meshes: setting and refusing ranges, the vertex
 * span worked out from a range's indices, the bounding box, the device copy that follows an
 * upload, copying, and combining several meshes into one. Many cases start from the same small
 * two-part mesh, change it through the setters and read the result back; refusals are checked by
 * counting reported lines. The box and span cases compare long lists with a plain in-order walk or
 * with stated limits. The combining cases are parameters that pair placed inputs with the vertices
 * and indices they must give.
 */
#include "engine/Mesh.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Indices = std::vector<std::uint32_t>;

// Four vertices, three triangles: sub-mesh 0 holds triangles 0 and 1 (indices 0 to 5), sub-mesh 1 triangle 2.
std::shared_ptr<Mesh> TwoParts()
{
    auto mesh = std::make_shared<Mesh>("Parts");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetTriangles(Indices{0, 1, 2, 1, 3, 2, 2, 3, 0});
    // The order matters: the index list has to exist before ranges are laid over it, and the count
    // has to be 2 before sub-mesh 1 can be set, since a sub-mesh past the count or a range past
    // the list is refused.
    mesh->SetSubMeshCount(2);
    // FirstVertex and VertexCount are passed as 0 on purpose: the mesh works them out from the
    // indices in the range. Indices 0 to 5 name vertices 0 to 3, so this one reads back as first
    // vertex 0 and count 4.
    mesh->SetSubMesh(0, {.IndexStart = 0, .IndexCount = 6, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetSubMesh(1, {.IndexStart = 6, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 0});
    return mesh;
}

// Supplies LinesContaining, which the tests use to count reported lines, and serves as the base of
// the parameterised fixture further down.
class MeshPartsTest : public TestRuntime
{
};

TEST_F(MeshPartsTest, SubMeshesAreRangesOfOneListReadAndSetOneAtATime)
{
    auto mesh = TwoParts();
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(0), (Indices{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh->GetTriangles(1), (Indices{2, 3, 0}));
    EXPECT_EQ(mesh->GetSubMesh(0).FirstVertex, 0);
    EXPECT_EQ(mesh->GetSubMesh(0).VertexCount, 4);

    // Shrinking the first sub-mesh moves the second one's start; the second keeps its indices.
    mesh->SetTriangles(Indices{1, 3, 2}, 0);
    // The list is spliced, not overwritten: the six old indices of sub-mesh 0 give way to three,
    // and 2, 3, 0 slide down from position 6 to position 3.
    EXPECT_EQ(mesh->Triangles(), (Indices{1, 3, 2, 2, 3, 0}));
    EXPECT_EQ(mesh->GetSubMesh(1),
              (SubMeshDescriptor{.IndexStart = 3, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 4}));
    // The span follows the new content: 1, 3, 2 has lowest index 1 and highest 3, so it starts at
    // vertex 1 and covers 3 - 1 + 1 = 3 vertices.
    EXPECT_EQ(mesh->GetSubMesh(0).FirstVertex, 1);
    EXPECT_EQ(mesh->GetSubMesh(0).VertexCount, 3);
    mesh->SetTriangles(Indices{}, 1);
    EXPECT_EQ(mesh->GetIndexCount(1), 0);
    // An emptied sub-mesh keeps its place in the list: its start remains 3, right behind the three
    // indices of sub-mesh 0.
    EXPECT_EQ(mesh->GetIndexStart(1), 3);

    // A new sub-mesh starts empty at the end; fewer sub-meshes drop the indices of those that go.
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles(Indices{0, 1, 2}, 2);
    EXPECT_EQ(mesh->GetTriangles(2), (Indices{0, 1, 2}));
    // Only sub-mesh 0 survives, so the three indices just given to sub-mesh 2 leave the list with
    // it; sub-mesh 1 was already empty.
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->Triangles(), (Indices{1, 3, 2}));
    // The whole list set again is one sub-mesh.
    mesh->SetTriangles(Indices{0, 1, 2, 2, 1, 3});
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_EQ(mesh->GetIndexCount(0), 6);
}

TEST_F(MeshPartsTest, OutOfRangeSubMeshesAreRefusedAndTheMeshKeepsItsParts)
{
    auto mesh = TwoParts();
    // Five calls that must change nothing: a range ending at 6 + 6 = 12 in a list of 9 indices,
    // sub-mesh 2 when only 0 and 1 exist, a negative start, triangles for sub-mesh 5, and a count
    // of zero, as a mesh keeps at least one sub-mesh.
    mesh->SetSubMesh(1, {.IndexStart = 6, .IndexCount = 6, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetSubMesh(2, {.IndexStart = 0, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetSubMesh(0, {.IndexStart = -3, .IndexCount = 3, .FirstVertex = 0, .VertexCount = 0});
    mesh->SetTriangles(Indices{0, 1, 2}, 5);
    mesh->SetSubMeshCount(0);
    // Lines are counted before the reads of sub-mesh 9 below, so whatever those reads report
    // cannot change the totals.
    EXPECT_EQ(LinesContaining("refused"), 4);
    EXPECT_EQ(LinesContaining("no sub-mesh 5"), 1);
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(1), (Indices{2, 3, 0}));
    // Reading a sub-mesh that does not exist yields an empty list or a default descriptor, not a
    // failure.
    EXPECT_TRUE(mesh->GetTriangles(9).empty());
    EXPECT_EQ(mesh->GetSubMesh(9), SubMeshDescriptor{});
}

TEST_F(MeshPartsTest, UploadCarriesSubMeshesBonesAndBoundsToTheDeviceCopy)
{
    auto mesh = TwoParts();
    BoneWeight weight;
    weight.Weight = {1, 0, 0, 0};
    // One weight per vertex, four in all, while the bind poses are counted per bone; the device
    // sizes below keep that difference, 4 against 1.
    mesh->SetBoneWeights({weight, weight, weight, weight});
    mesh->SetBindPoses({Matrix4x4::TRS({0, -1, 0}, Quaternion(), {1, 1, 1})});
    mesh->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
    // Replaces the vertices with three finite points and one whose z is not a number. Bounds are
    // expected after this without a call to RecalculateBounds.
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, std::numeric_limits<float>::quiet_NaN()}});
    mesh->UploadMeshData(true);
    EXPECT_EQ(mesh->DeviceSubMeshes().size(), 2u);
    EXPECT_EQ(mesh->DeviceBoneWeights().size(), 4u);
    EXPECT_EQ(mesh->DeviceBindPoses().size(), 1u);
    EXPECT_EQ(mesh->DeviceTangents().size(), 4u);
    // The vertex that is not a number is left out of the box.
    EXPECT_EQ(mesh->GetBounds().Min(), Vector3(0, 0, 0));
    // Both maxima come from the finite points: x = 1 from the second vertex and y = 1 from the
    // third.
    EXPECT_EQ(mesh->GetBounds().Max(), Vector3(1, 1, 0));
    // The upload gave up the readable copy, so this read finds nothing. It has to come before the
    // line count below, which includes the report of the read.
    EXPECT_TRUE(mesh->BoneWeights().empty());
    EXPECT_EQ(LinesContaining("no longer readable"), 1);
}

TEST_F(MeshPartsTest, TheBoxLeavesOutEveryPointWithACoordinateThatIsNotFinite)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* Name;
        std::vector<Vector3> Points;
        Vector3 Min;
        Vector3 Max;
    };
    // One bad coordinate drops the whole point, not just that axis: in the last case (9, 9, nan)
    // must not push the maximum x or y to 9. In the second case (2, 3, 4) and (-1, 5, 0) remain,
    // giving the corners (-1, 3, 0) and (2, 5, 4).
    const std::vector<Case> cases{
        {"all finite", {{0, 2, -1}, {3, -4, 5}, {1, 1, 1}}, {0, -4, -1}, {3, 2, 5}},
        {"not a number first", {{nan, 0, 0}, {2, 3, 4}, {-1, 5, 0}}, {-1, 3, 0}, {2, 5, 4}},
        {"infinities between", {{1, 1, 1}, {inf, 0, 0}, {0, -inf, 2}, {0, 0, nan}}, {1, 1, 1}, {1, 1, 1}},
        {"not a number last", {{1, 2, 3}, {-1, -2, -3}, {9, 9, nan}}, {-1, -2, -3}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        Mesh mesh("Box");
        mesh.SetVertices(c.Points);
        mesh.RecalculateBounds();
        EXPECT_EQ(mesh.GetBounds().Min(), c.Min) << c.Name;
        EXPECT_EQ(mesh.GetBounds().Max(), c.Max) << c.Name;
    }
    // No finite point: the empty box.
    Mesh none("None");
    // Neither point is finite in all three axes, so the result has to equal a default Bounds and
    // not keep parts of the skipped points.
    none.SetVertices({{nan, 0, 0}, {0, inf, 0}});
    none.RecalculateBounds();
    EXPECT_EQ(none.GetBounds().Min(), Bounds().Min());
    EXPECT_EQ(none.GetBounds().Max(), Bounds().Max());
}

// The box a walk over the points in order gives, std::min and std::max on the finite ones.
std::pair<Vector3, Vector3> WalkedBox(const std::vector<Vector3>& points)
{
    // The first finite point is taken as both corners. Starting from a fixed vector instead would
    // pull that vector into the box even when no point lies there.
    bool any = false;
    Vector3 low;
    Vector3 high;
    for (const Vector3& p : points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        // std::min and std::max return their first argument when the two compare equal, so the
        // corner found so far has to stand first. That keeps the sign of the zero met first: low 0
        // against a later -0 stays 0.
        low = any ? Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)) : p;
        high = any ? Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)) : p;
        // Set only after both corners are updated, since both lines above still need to know
        // whether this is the first finite point.
        any = true;
    }
    return {low, high};
}

bool SameBits(Vector3 a, Vector3 b)
{
    // Compares bytes because == on floats calls 0 and -0 equal, which would hide the sign
    // difference these cases look for.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(MeshPartsTest, TheBoxOfALongListIsTheOneAWalkInOrderGivesToTheBit)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Lists long enough to be taken several points at a time, with what such a pass could get wrong: the sign of
    // a zero side (0 and -0 compare equal, and the first one met stays), and a point that is not finite anywhere.
    struct Case
    {
        const char* Name;
        std::size_t Count;
        std::size_t Odd; // the point that gets the odd value
        Vector3 OddValue;
    };
    // Odd must be below Count, as it indexes the generated list. In the second case 17 points
    // leave one over after four groups of four, and that leftover, point 16, holds the largest x
    // and the smallest y, so skipping it would change the box.
    const std::vector<Case> cases{
        {"finite", 23, 7, {-50, 60, -70}},
        {"a multiple of four and one", 17, 16, {100, -100, 3}},
        {"not a number in the middle", 23, 9, {1, nan, 1}},
        {"infinity near the end", 22, 20, {0, 0, -inf}},
        {"zero then minus zero", 23, 0, {0, 0, 0}},
        {"minus zero first", 21, 0, {-0.0f, -0.0f, -0.0f}},
        {"minus zero later", 19, 13, {-0.0f, 5, -0.0f}},
    };
    for (const Case& c : cases)
    {
        std::vector<Vector3> points;
        for (std::size_t i = 0; i < c.Count; ++i)
        {
            const auto f = static_cast<float>(i);
            // Spreads the extremes over the list: x rises from 0.25, y falls from 10, and z
            // changes sign, negative where i is a multiple of 3. Point 3 is (1.75, 7, -3) and
            // point 4 is (2.25, 6, 4).
            points.push_back({f * 0.5f + 0.25f, 10.0f - f, (i % 3 == 0 ? -1.0f : 1.0f) * f});
        }
        points[c.Odd] = c.OddValue;
        // Point 0 is already plain zero here, and the other generated points have x of at least
        // 0.75. The lowest x is therefore a tie between 0 at point 0 and -0 at point 5, and the
        // earlier 0 has to win.
        if (std::string(c.Name) == "zero then minus zero")
            points[5] = {-0.0f, -0.0f, -0.0f};
        Mesh mesh("Long");
        mesh.SetVertices(points);
        mesh.RecalculateBounds();
        const auto [low, high] = WalkedBox(points);
        // The walked corners pass through SetMinMax so that one Bounds is compared with another,
        // which also gives a centre and extents to check.
        Bounds walked;
        walked.SetMinMax(low, high);
        EXPECT_TRUE(SameBits(mesh.GetBounds().Min(), walked.Min())) << c.Name;
        EXPECT_TRUE(SameBits(mesh.GetBounds().Max(), walked.Max())) << c.Name;
        EXPECT_TRUE(SameBits(mesh.GetBounds().Center, walked.Center)) << c.Name;
        EXPECT_TRUE(SameBits(mesh.GetBounds().Extents, walked.Extents)) << c.Name;
    }
}

TEST_F(MeshPartsTest, ASubMeshSpansItsLowestToItsHighestIndexWhateverTheirOrderAndSize)
{
    // Lists long enough to be taken several indices at a time, with indices on both sides of 2^31, where a signed
    // comparison would order them the other way.
    struct Case
    {
        const char* Name;
        Indices List;
        std::uint32_t Low;
        std::uint32_t High;
    };
    // Low and High are the limits to find. In the third case 40 is the ninth index, behind two
    // groups of four. In the last one a signed comparison would take 0x80000000 for the smallest
    // value, although 0x7ffffffe is.
    const std::vector<Case> cases{
        {"small", {5, 3, 9, 4, 8, 7, 6, 3, 5, 4, 9}, 3, 9},
        {"lowest last", {15, 13, 19, 14, 18, 17, 16, 12}, 12, 19},
        {"highest in the tail", {2, 3, 4, 5, 6, 7, 8, 9, 40}, 2, 40},
        {"across 2^31",
         {0x80000003u, 0x7ffffffeu, 0x80000001u, 0x80000007u, 0x7fffffffu, 0x80000000u, 0x80000002u, 0x80000004u,
          0x80000005u},
         0x7ffffffeu,
         0x80000007u},
    };
    for (const Case& c : cases)
    {
        Mesh mesh("Spans");
        // Has to come before the indices: the default format keeps only 16 bits, which would turn
        // 0x80000003 into 3.
        mesh.SetIndexFormat(IndexFormat::UInt32);
        mesh.SetTriangles(c.List);
        const SubMeshDescriptor whole = mesh.GetSubMesh(0);
        EXPECT_EQ(whole.FirstVertex, static_cast<int>(c.Low)) << c.Name;
        // Both ends count, hence the + 1: for the last case 0x80000007 - 0x7ffffffe + 1 = 10
        // vertices, though only nine indices are listed.
        EXPECT_EQ(whole.VertexCount, static_cast<int>(c.High - c.Low + 1)) << c.Name;
    }
}

TEST_F(MeshPartsTest, EditsOfAnUploadedReadableMeshReachItsDeviceCopyAndAReleasedOneStaysEmpty)
{
    auto mesh = TwoParts();
    // False keeps the readable copy, which is what allows the edits below; from here on they show
    // up in the device arrays without another upload.
    mesh->UploadMeshData(false);
    mesh->SetTriangles(Indices{0, 1, 2}, 0);
    EXPECT_EQ(mesh->DeviceIndices(), (Indices{0, 1, 2, 2, 3, 0}));
    ASSERT_EQ(mesh->DeviceSubMeshes().size(), 2u);
    // Ranges follow as well as indices: with sub-mesh 0 cut from six indices to three, the
    // device's second sub-mesh starts at 3.
    EXPECT_EQ(mesh->DeviceSubMeshes()[1].IndexStart, 3);
    mesh->SetVertices({{5, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(mesh->DeviceVertices()[0], Vector3(5, 0, 0));
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->DeviceSubMeshes().size(), 1u);

    // Before its first upload a mesh has no device copy to follow; after its arrays are handed over it draws
    // nothing, whatever is set.
    auto fresh = TwoParts();
    EXPECT_TRUE(fresh->DeviceIndices().empty());
    mesh->ReleaseDeviceArrays().Vertices.clear();
    // The mesh is still readable, so it may take triangles, but having given up its device arrays
    // it must not fill them again.
    mesh->SetTriangles(Indices{0, 1, 2});
    EXPECT_TRUE(mesh->DeviceIndices().empty());
}

TEST_F(MeshPartsTest, ACopyIsIndependentAndCountedLive)
{
    // Counts relative to the meshes alive at the start, so ones held elsewhere do not matter.
    const int before = LiveCount<Mesh>::Live();
    auto mesh = TwoParts();
    {
        auto copy = std::make_shared<Mesh>(*mesh);
        EXPECT_EQ(LiveCount<Mesh>::Live(), before + 2);
        copy->SetTriangles(Indices{}, 1);
        EXPECT_EQ(mesh->GetTriangles(1), (Indices{2, 3, 0}));
    }
    // The copy was destroyed at the end of the inner block, leaving only the source on top of the
    // starting count.
    EXPECT_EQ(LiveCount<Mesh>::Live(), before + 1);
}

// An input of a combine: where it is moved to, and which of its sub-meshes is taken. Which mesh it
// uses depends on its position in the list.
struct Placed
{
    Vector3 Offset;
    int SubMesh;
};

// Vertices is the total expected after combining, SubMeshes the expected index lists in order, and
// LastVertex the moved position of the final vertex, which shows that the matrix was applied.
struct CombineCase
{
    const char* Name;
    std::vector<Placed> Inputs;
    bool Merge;
    std::size_t Vertices;
    std::vector<Indices> SubMeshes;
    Vector3 LastVertex;
};

// Adds WithParamInterface to the existing fixture; TestWithParam would bring in a second
// testing::Test base.
class Combining : public MeshPartsTest, public testing::WithParamInterface<CombineCase>
{
};

TEST_P(Combining, PlacesEachInputByItsMatrixAndMergesOrKeepsTheSubMeshes)
{
    const CombineCase& c = GetParam();
    auto source = TwoParts();
    source->SetColors({Color::White(), Color::White(), Color::White(), Color(0, 0, 1, 1)});
    Mesh plain("Plain"); // no colours: white where it lands
    plain.SetVertices({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    plain.SetTriangles(Indices{0, 1, 2});
    std::vector<CombineInstance> inputs;
    // The input at position 1 uses the plain mesh and any other the two-part source. The instances
    // hold raw pointers, so both meshes must outlive the combine call.
    for (std::size_t i = 0; i < c.Inputs.size(); ++i)
        inputs.push_back({i == 1 ? &plain : source.get(), c.Inputs[i].SubMesh,
                          Matrix4x4::TRS(c.Inputs[i].Offset, Quaternion(), {1, 1, 1})});
    Mesh combined("Combined");
    combined.CombineMeshes(inputs, c.Merge);
    // An assertion that stops the test, because back() on an empty vector below would be
    // undefined.
    ASSERT_EQ(combined.Vertices().size(), c.Vertices);
    EXPECT_EQ(combined.Vertices().back(), c.LastVertex);
    ASSERT_EQ(combined.SubMeshCount(), static_cast<int>(c.SubMeshes.size()));
    for (std::size_t i = 0; i < c.SubMeshes.size(); ++i)
        EXPECT_EQ(combined.GetTriangles(static_cast<int>(i)), c.SubMeshes[i]) << "sub-mesh " << i;
    // Colours are kept when an input has them: the source's blue vertex 3, white for the plain mesh after it.
    if (c.Vertices == 3)
    {
        EXPECT_TRUE(combined.Colors().empty());
        return;
    }
    ASSERT_EQ(combined.Colors().size(), c.Vertices);
    EXPECT_EQ(combined.Colors()[3].r, 0.0f);
    // With seven vertices the source fills 0 to 3, so vertex 4 is the first of the plain mesh and
    // must be white.
    if (c.Vertices == 7)
        EXPECT_EQ(combined.Colors()[4].r, 1.0f);
}

// A used input brings all its vertices, even those its sub-mesh does not name: the first case
// gives 4 vertices for the indices 2, 3, 0. Later inputs are shifted by the vertices before them,
// so the plain 0, 1, 2 becomes 4, 5, 6. In the last case the source has no sub-mesh 4; neither its
// indices nor its vertices are added, and the plain indices stay 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Combining,
    testing::Values(
        CombineCase{"OneInputMovedSubMeshOne", {{{3, 0, 0}, 1}}, true, 4, {{2, 3, 0}}, {4, 1, 0}},
        CombineCase{
            "TwoInputsMerged", {{{3, 0, 0}, 0}, {{0, 0, 5}, 0}}, true, 7, {{0, 1, 2, 1, 3, 2, 4, 5, 6}}, {0, 1, 5}},
        CombineCase{"TwoInputsKept", {{{0, 0, 0}, 1}, {{0, 2, 0}, 0}}, false, 7, {{2, 3, 0}, {4, 5, 6}}, {0, 3, 0}},
        CombineCase{"MissingSubMeshLeftOut", {{{0, 0, 0}, 4}, {{0, 0, 0}, 0}}, false, 3, {{0, 1, 2}}, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MeshPartsTest, CombiningTurnsNormalsAndSwitchesToWideIndicesForLargeMeshes)
{
    Mesh big("Big");
    // 40000 vertices still fit 16-bit indices, but two such inputs make 80000, more than the 65536
    // that format can address.
    std::vector<Vector3> vertices(40000, Vector3(0, 0, 0));
    big.SetVertices(vertices);
    big.SetNormals(std::vector<Vector3>(40000, Vector3(1, 0, 0)));
    big.SetTriangles(Indices{0, 1, 39999});
    // A quarter turn about z takes the normal (1, 0, 0) to (0, 1, 0). The scale of 2 is there to
    // show that normals come out at length 1 and not 2.
    const Matrix4x4 turned = Matrix4x4::TRS({}, Quaternion::Euler({0, 0, 90}), {2, 2, 2});
    const std::vector<CombineInstance> inputs{{&big, 0, Matrix4x4()}, {&big, 0, turned}, {nullptr, 0, Matrix4x4()}};
    Mesh combined("Combined");
    combined.CombineMeshes(inputs);
    EXPECT_EQ(LinesContaining("has no mesh"), 1);
    EXPECT_EQ(combined.GetIndexFormat(), IndexFormat::UInt32);
    // The second input's index 39999 is shifted by the first input's 40000 vertices. The null
    // third input is reported and adds nothing, so this stays the last index.
    EXPECT_EQ(combined.Triangles().back(), 79999u);
    EXPECT_NEAR(combined.Normals().back().y, 1.0f, 1e-6f);
    EXPECT_NEAR(combined.Normals().back().Magnitude(), 1.0f, 1e-6f);
}

} // namespace
} // namespace Ruvadi::Engine
