/*
 * Tests the life of a mesh's arrays: set on a readable copy, uploaded to a device copy, given up
 * or kept, handed over, and renewed for another use. A shared helper fills and uploads one
 * triangle, and the tests then read both copies, compare buffer addresses to tell a move from a
 * copy, and count the captured console lines for refused access. Index width and the vertex span
 * of a sub-mesh are checked with values at the edges of 16 and 32 bits.
 */
#include "engine/Mesh.h"

#include "engine/tests/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

TEST(Mesh, KeepsOnlyTheLow16BitsOfIndicesInTheDefaultFormat)
{
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464 is what remains in the default format,
    // while the wide format below keeps the full value.
    const std::vector<std::int32_t> indices{0, 1, 70000};
    Mesh narrow("narrow");
    narrow.SetTriangles(indices);
    EXPECT_EQ(narrow.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000 - 65536}));

    Mesh wide("wide");
    // The format is chosen before the indices are set; bits cut off on setting could not be
    // brought back by widening later.
    wide.SetIndexFormat(IndexFormat::UInt32);
    wide.SetTriangles(indices);
    EXPECT_EQ(wide.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000}));
}

TEST(Mesh, ReleasesItsReadableCopyAfterUpload)
{
    const Testing::ConsoleCapture console;
    Mesh mesh("m");
    mesh.SetVertices({{1, 2, 3}});
    const std::vector<std::int32_t> indices{0, 0, 0};
    mesh.SetTriangles(indices);
    mesh.UploadMeshData(true);
    EXPECT_FALSE(mesh.IsReadable());
    // This read is the one that reports the error counted at the end of the test. The device
    // vertices and the vertex count can still be read, so they must not add a second line.
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_EQ(mesh.DeviceVertices(), (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_EQ(mesh.VertexCount(), 1u);
    EXPECT_EQ(console.LinesWith("Not allowed to access vertices on mesh 'm'").size(), 1u) << console.All();
}

// One triangle with every array set, uploaded with or without keeping its CPU copy.
void UploadTriangle(Mesh& mesh, bool markNoLongerReadable)
{
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetNormals({Vector3::Up(), Vector3::Up(), Vector3::Up()});
    mesh.SetUVs({{0, 0}, {0, 1}, {1, 0}});
    mesh.SetColors({Color::Red(), Color::Green(), Color::Blue()});
    const std::vector<std::int32_t> indices{0, 1, 2};
    mesh.SetTriangles(indices);
    // Uploading comes last, because with true the setters above would be refused from then on.
    mesh.UploadMeshData(markNoLongerReadable);
}

// A mesh of that triangle.
Mesh Triangle(const std::string& name, bool markNoLongerReadable)
{
    Mesh mesh(name);
    UploadTriangle(mesh, markNoLongerReadable);
    return mesh;
}

// One readable array: Read fetches it through its accessor and returns its size, so the same test
// body serves arrays of different element types.
struct ArrayCase
{
    const char* Name;
    const char* Array; // as the error names it
    std::function<std::size_t(const Mesh&)> Read;
};

class MeshArrays : public testing::TestWithParam<ArrayCase>
{
};

TEST_P(MeshArrays, AreReadWhileTheMeshIsReadableAndReportedAsAnErrorAfterwards)
{
    // One capture covers both meshes: it must still be empty after the readable one is read, and
    // hold exactly one line after the released one.
    const Testing::ConsoleCapture console;
    const Mesh kept = Triangle("Kept", false);
    EXPECT_EQ(GetParam().Read(kept), 3u);
    EXPECT_TRUE(console.Lines().empty()) << console.All();

    const Mesh released = Triangle("Area: 16_1_2", true);
    EXPECT_EQ(GetParam().Read(released), 0u);
    const std::string error = std::string("Not allowed to access ") + GetParam().Array + " on mesh 'Area: 16_1_2'";
    EXPECT_EQ(console.LinesWith(error).size(), 1u) << console.All();
    // The total is checked besides the matching text, so an extra message from the upload or the
    // read would fail the test too.
    EXPECT_EQ(console.Lines().size(), 1u) << console.All();
    // The device copy is what stays, whole.
    EXPECT_EQ(released.DeviceVertices().size(), 3u);
    EXPECT_EQ(released.DeviceColors().size(), 3u);
    EXPECT_EQ(released.DeviceIndices().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshArrays,
                         testing::Values(ArrayCase{"Vertices", "vertices",
                                                   [](const Mesh& m)
                                                   {
                                                       return m.Vertices().size();
                                                   }},
                                         ArrayCase{"Normals", "normals",
                                                   [](const Mesh& m)
                                                   {
                                                       return m.Normals().size();
                                                   }},
                                         ArrayCase{"UVs", "uv",
                                                   [](const Mesh& m)
                                                   {
                                                       return m.UVs().size();
                                                   }},
                                         ArrayCase{"Colors", "colors",
                                                   [](const Mesh& m)
                                                   {
                                                       return m.Colors().size();
                                                   }},
                                         ArrayCase{"Triangles", "triangles",
                                                   [](const Mesh& m)
                                                   {
                                                       return m.Triangles().size();
                                                   }}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Mesh, ANoLongerReadableMeshRefusesNewDataAndASecondUploadAndKeepsItsDeviceCopy)
{
    const Testing::ConsoleCapture console;
    Mesh mesh = Triangle("Road: 16_3_4", true);
    // The new values differ from the uploaded triangle in content and length, so a setter that
    // wrote in spite of its report would show in the device copy below.
    mesh.SetVertices({{5, 5, 5}});
    mesh.SetColors({Color::Black()});
    const std::vector<std::int32_t> indices{0, 0, 0};
    mesh.SetTriangles(indices);
    // Passing false does not make the mesh readable again: the upload is refused as a whole, and
    // IsReadable stays false.
    mesh.UploadMeshData(false);
    EXPECT_EQ(console.LinesWith("Not allowed to access vertices on mesh 'Road: 16_3_4'").size(), 1u);
    EXPECT_EQ(console.LinesWith("Not allowed to access colors").size(), 1u);
    EXPECT_EQ(console.LinesWith("Not allowed to access triangles").size(), 1u);
    EXPECT_EQ(console.LinesWith("Not allowed to upload mesh 'Road: 16_3_4' again").size(), 1u) << console.All();
    EXPECT_FALSE(mesh.IsReadable());
    EXPECT_EQ(mesh.DeviceVertices(), (std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(mesh.DeviceIndices(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.VertexCount(), 3u);
}

TEST(Mesh, TakesOverATriangleListKeepingWhatItsFormatHolds)
{
    Mesh narrow("narrow");
    // An unsigned list passed as a temporary may be taken over, but in the narrow format its
    // values still have to be cut to 16 bits: 70000 becomes 4464.
    narrow.SetTriangles(std::vector<std::uint32_t>{0, 1, 70000});
    EXPECT_EQ(narrow.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000 - 65536}));

    Mesh wide("wide");
    wide.SetIndexFormat(IndexFormat::UInt32);
    std::vector<std::uint32_t> indices{0, 1, 70000};
    // The address is noted before the move, since the emptied vector can no longer tell it.
    // Finding it again in the mesh proves that the buffer itself changed hands.
    const std::uint32_t* memory = indices.data();
    wide.SetTriangles(std::move(indices));
    EXPECT_EQ(wide.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000}));
    EXPECT_EQ(wide.Triangles().data(), memory) << "taken over, not copied";
}

TEST(Mesh, MakesItsReleasedCopyTheDeviceCopyAndCopiesOnlyAKeptOne)
{
    std::vector<Vector3> vertices{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const Vector3* memory = vertices.data();
    Mesh released("released");
    released.SetVertices(std::move(vertices));
    // The readable copy is given up here, so its buffer can become the device copy: the address
    // from before SetVertices must survive both steps.
    released.UploadMeshData(true);
    EXPECT_EQ(released.DeviceVertices().data(), memory);
    EXPECT_EQ(released.VertexCount(), 3u);

    const Mesh kept = Triangle("kept", false);
    EXPECT_EQ(kept.Vertices(), kept.DeviceVertices());
    // A kept mesh needs two separate buffers with equal content, as both copies stay in use.
    EXPECT_NE(kept.Vertices().data(), kept.DeviceVertices().data());
    EXPECT_EQ(kept.Triangles(), kept.DeviceIndices());
}

TEST(Mesh, HandsOverItsDeviceArraysEmptiedWithTheirMemoryAndDrawsNothingAfterwards)
{
    Mesh mesh = Triangle("Road: 16_3_4", true);
    // Addresses are taken while the mesh still owns the arrays, to be compared with those handed
    // over.
    const Vector3* vertices = mesh.DeviceVertices().data();
    const std::uint32_t* indices = mesh.DeviceIndices().data();
    const Mesh::Arrays arrays = mesh.ReleaseDeviceArrays();
    EXPECT_EQ(arrays.Vertices.data(), vertices);
    EXPECT_EQ(arrays.Indices.data(), indices);
    // Size and capacity are checked apart: the arrays come back empty, yet with room for the three
    // elements they held, so a caller can refill them without allocating.
    for (const std::size_t size : {arrays.Vertices.size(), arrays.Normals.size(), arrays.UVs.size(),
                                   arrays.Colors.size(), arrays.Indices.size()})
        EXPECT_EQ(size, 0u);
    for (const std::size_t capacity : {arrays.Vertices.capacity(), arrays.Normals.capacity(), arrays.UVs.capacity(),
                                       arrays.Colors.capacity(), arrays.Indices.capacity()})
        EXPECT_GE(capacity, 3u);
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_TRUE(mesh.DeviceVertices().empty());
    EXPECT_TRUE(mesh.DeviceIndices().empty());
}

TEST(Mesh, RenewedIsANewReadableMeshOfTheNameWithNothingOnTheDevice)
{
    Mesh mesh = Triangle("Road: 16_3_4", true);
    // Set to the wide format so that the return to UInt16 after Renew is a visible change and not
    // just the default left alone.
    mesh.SetIndexFormat(IndexFormat::UInt32);
    static_cast<void>(mesh.ReleaseDeviceArrays());
    // Read after the arrays are released, so the later comparison shows that Renew itself changes
    // the revision and not only the release before it.
    const std::uint64_t released = mesh.DeviceRevision();
    mesh.Renew("Road: 16_5_6");
    EXPECT_EQ(mesh.Name(), "Road: 16_5_6");
    EXPECT_TRUE(mesh.IsReadable());
    EXPECT_FALSE(mesh.IsUploaded());
    EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt16);
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0), SubMeshDescriptor{});
    EXPECT_EQ(mesh.VertexCount(), 0u);
    EXPECT_TRUE(mesh.DeviceVertices().empty());
    EXPECT_TRUE(mesh.DeviceSubMeshes().empty());
    EXPECT_NE(mesh.DeviceRevision(), released);

    // It takes new data and uploads it as a mesh made now would.
    const Mesh made = Triangle("Road: 16_5_6", true);
    // Capture starts after the reference mesh is made, so it hears only the renewed mesh. Silence
    // means the setters and the upload were accepted, which a mesh still marked as released would
    // refuse.
    Testing::ConsoleCapture console;
    UploadTriangle(mesh, true);
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_EQ(mesh.DeviceVertices(), made.DeviceVertices());
    EXPECT_EQ(mesh.DeviceColors(), made.DeviceColors());
    EXPECT_EQ(mesh.DeviceIndices(), made.DeviceIndices());
    EXPECT_EQ(mesh.DeviceSubMeshes(), made.DeviceSubMeshes());
    EXPECT_EQ(mesh.GetBounds(), made.GetBounds());
}

// Lists short and long enough for the wide steps and their tail, with the extremes at the ends, inside, in the
// tail and beyond the signed range; every other index lies between them.
struct RangeCase
{
    const char* Name;
    std::size_t Count;
    std::size_t LowAt;
    std::uint32_t Low;
    std::size_t HighAt;
    std::uint32_t High;
};

class MeshSubMeshRange : public testing::TestWithParam<RangeCase>
{
};

TEST_P(MeshSubMeshRange, SpansTheSmallestToTheLargestIndex)
{
    const RangeCase& c = GetParam();
    std::vector<std::uint32_t> indices(c.Count);
    // Fills with values near the middle of the range. Halving the difference avoids the overflow
    // that Low + High could cause. For the first case 2 + 7 / 2 gives 5, 6, 7, and placing the
    // extremes makes it 2, 6, 9. High must exceed Low by enough for the added 0 to 2 to stay
    // inside.
    for (std::size_t i = 0; i < c.Count; ++i)
        indices[i] = c.Low + (c.High - c.Low) / 2 + static_cast<std::uint32_t>(i % 3);
    indices[c.LowAt] = c.Low;
    indices[c.HighAt] = c.High;
    Mesh mesh("range");
    // Without the wide format, set first, values such as 70000 would lose their upper bits and the
    // expected limits would be wrong.
    mesh.SetIndexFormat(IndexFormat::UInt32);
    mesh.SetTriangles(std::move(indices));
    const SubMeshDescriptor range = mesh.GetSubMesh(0);
    EXPECT_EQ(range.IndexCount, static_cast<int>(c.Count));
    EXPECT_EQ(range.FirstVertex, static_cast<int>(c.Low));
    // Compared as unsigned because the span can exceed what an int holds: 999 to 0xFFFFFFFE covers
    // 4294966296 vertices, stored as a negative int, and the cast back restores the number. For
    // the first case it is 9 - 2 + 1 = 8.
    EXPECT_EQ(static_cast<std::uint32_t>(range.VertexCount), c.High - c.Low + 1);
}

// In the fourth case, steps of 8, 16 or 32 indices end at 64, so the extremes at 66 and 69 are
// found only by handling the remainder. From 7 to 0x80000005 the span is 0x7FFFFFFF, the largest
// positive int. The last case puts the lowest index in the very last place, with the highest just
// before it.
INSTANTIATE_TEST_SUITE_P(Cases, MeshSubMeshRange,
                         testing::Values(RangeCase{"Three", 3, 0, 2, 2, 9},
                                         RangeCase{"ExtremesAtTheEnds", 96, 0, 3, 95, 4000},
                                         RangeCase{"ExtremesInsideTheWideSteps", 64, 33, 0, 17, 70000},
                                         RangeCase{"ExtremesInTheTail", 70, 66, 1, 69, 5000},
                                         RangeCase{"AboveTheSignedRange", 40, 5, 7, 20, 0x80000005u},
                                         RangeCase{"TheLargestIndex", 33, 32, 999, 31, 0xFFFFFFFEu}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
