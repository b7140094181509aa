/*
 * Checks what MeshBuilder stores for vertices, batches and quads, and how those buffers become
 * meshes. The first tests read the builder's own arrays; the later ones compare device arrays,
 * taking Build, which copies, as the reference for BuildAndClear and BuildAndClearInto. Reuse of
 * memory is shown by comparing data pointers, which are noted before a mesh is recycled because it
 * gives up its arrays then. AddQuads supplies the data for those later tests, and ExpectSameMesh
 * compares two results in full.
 */
#include "core/geometry/MeshBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core::Geometry
{
namespace
{
using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MeshBuilder, LiftsVerticesByLayerAndMarkerColour)
{
    MeshBuilder builder;
    EXPECT_EQ(builder.Add({0, 0, 0}, {0, 1, 0}, {0, 0}, Color(1, 0, 0, 1), 0.01f, 2), 0);
    EXPECT_EQ(builder.Add({0, 0, 0}, {0, 1, 0}, {0, 0}, Color(0.5f, 0.5f, 0.5f, 1), 0.01f, 2), 1);
    EXPECT_EQ(builder.Add({0, 0, 0}, {0, 1, 0}, {0, 0}, Color(0, 1, 0, 1), 0.01f, 0), 2);
    EXPECT_EQ(builder.Add({0, 0, 0}, {0, 1, 0}, {0, 0}, Color(0, 0, 1, 1), 0.01f, 0), 3);
    // Red gives 3 * 0.01 and layer 2 adds 2 * 0.0015, so 0.033. Grey is no marker colour and gets
    // the layer's 0.003 alone.
    EXPECT_NEAR(builder.Vertices()[0].y, 0.033f, 1e-6f);
    EXPECT_NEAR(builder.Vertices()[1].y, 0.003f, 1e-6f);
    EXPECT_NEAR(builder.Vertices()[2].y, 0.02f, 1e-6f);
    EXPECT_NEAR(builder.Vertices()[3].y, 0.01f, 1e-6f);
    EXPECT_EQ(builder.Add({1, 2, 3}, {0, 1, 0}, {5, 6}), 4);
    // The overload without a colour still stores the default one, so the colour array stays in
    // step with the positions.
    EXPECT_EQ(builder.Colors()[4], Color());
}

TEST(MeshBuilder, AddsAQuadWithItsNormal)
{
    MeshBuilder builder;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, grey, 0.0f, 0), 0);
    EXPECT_EQ(builder.VertexCount(), 4);
    EXPECT_EQ(builder.IndexCount(), 6);
    // The normal follows the order of the corners: (v1 - v0) x (v2 - v0) = (1,0,0) x (1,0,1) =
    // (0,-1,0).
    ExpectNear(builder.Normals()[0], {0, -1, 0});
    EXPECT_EQ(builder.Indices(), (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(builder.UVs()[2], Vector2(1, 1));

    // The same square with its corners in the opposite turning order, so the normal points up. The
    // result 4 is the vertex count before the call.
    EXPECT_EQ(builder.AddQuad({0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}, grey, 0.0f, grey, 0.0f, 0), 4);
    ExpectNear(builder.Normals()[4], {0, 1, 0});
}

TEST(MeshBuilder, AddsAnOutlineGrownAlongEdgesAndNormal)
{
    MeshBuilder builder;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    const Color outline(0.2f, 0.2f, 0.2f, 1);
    builder.Add({9, 9, 9}, {0, 1, 0}, {0, 0}); // so the returned index is not simply 4
    // Vertex 0 is the single one, 1 to 4 are the quad and 5 to 8 the outline. The index returned
    // belongs to the outline, not to the quad itself.
    EXPECT_EQ(builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, outline, 0.1f, 0), 5);
    EXPECT_EQ(builder.VertexCount(), 9);
    EXPECT_EQ(builder.IndexCount(), 12);
    // The corner moves 0.1 outwards along both of its edges, giving x and z of -0.1, and 0.1 along
    // the normal (0,-1,0), giving y of -0.1.
    ExpectNear(builder.Vertices()[5], {-0.1f, -0.1f, -0.1f});
    ExpectNear(builder.Vertices()[6], {1.1f, -0.1f, -0.1f});
    ExpectNear(builder.Vertices()[7], {1.1f, -0.1f, 1.1f});
    ExpectNear(builder.Vertices()[8], {-0.1f, -0.1f, 1.1f});
    EXPECT_EQ(builder.Colors()[5], outline);
    const std::vector<std::int32_t> outlineTriangles(builder.Indices().begin() + 6, builder.Indices().end());
    // Counted from the outline's first vertex this is 0,2,1, 0,3,2: the quad's triangles with
    // their last two corners swapped, which turns the faces round.
    EXPECT_EQ(outlineTriangles, (std::vector<std::int32_t>{5, 7, 6, 5, 8, 7}));
}

TEST(MeshBuilder, AddsBatchesWithTextureCoordinatesOfTheUnshiftedPoints)
{
    MeshBuilder builder;
    EXPECT_EQ(builder.AddBatch(std::span<const Vector3>(), {0, 1, 0}), 0);
    EXPECT_EQ(builder.VertexCount(), 0);

    const std::vector<Vector3> points{{1, 0, 2}, {3, 0, 4}};
    EXPECT_EQ(builder.AddBatch(points, {0, 1, 0}), 0);
    // The texture coordinate is (x, z) of the point: (3, 0, 4) gives (3, 4).
    EXPECT_EQ(builder.UVs()[1], Vector2(3, 4));
    EXPECT_EQ(builder.AddBatch(points, {0, 1, 0}, Color::Blue(), 0.5f, 1), 2);
    // Pure blue counts once: 1 * 0.5 + 1 * 0.0015 = 0.5015.
    EXPECT_NEAR(builder.Vertices()[2].y, 0.5015f, 1e-6f);
    EXPECT_EQ(builder.UVs()[2], Vector2(1, 2));
    EXPECT_EQ(builder.AddBatch(points, Vector3(10, 0, 0), {0, 1, 0}, Color::White(), 0.5f, 0), 4);
    EXPECT_EQ(builder.Vertices()[4], Vector3(11, 0, 2));
    // The shift of 10 moves the vertex to x 11, but its texture coordinate still comes from the
    // point as passed in, x 1.
    EXPECT_EQ(builder.UVs()[4], Vector2(1, 2));
    const std::vector<Vector3> offsets{{0, 1, 0}, {0, 2, 0}};
    EXPECT_EQ(builder.AddBatch(points, offsets, {0, 1, 0}, Color::White(), 0.0f, 0), 6);
    // Vertex 7 is the second of this batch and takes the second offset: (3,0,4) + (0,2,0).
    EXPECT_EQ(builder.Vertices()[7], Vector3(3, 2, 4));
    const std::vector<Vector3> tooFew{{0, 1, 0}};
    EXPECT_EQ(builder.AddBatch(points, tooFew, {0, 1, 0}, Color::White(), 0.0f, 0), 8);
    EXPECT_EQ(builder.VertexCount(), 8) << "a short offset list adds nothing";

    const std::vector<int> triangles{0, 1, 2};
    builder.AddBatch(triangles, 4);
    // The offset is added to each index, so triangles numbered from 0 within a batch can refer to
    // vertices that start at 4.
    EXPECT_EQ(builder.Indices(), (std::vector<std::int32_t>{4, 5, 6}));
}

TEST(MeshBuilder, BuildsANamedUploadedMeshAndKeepsItsData)
{
    MeshBuilder builder;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, grey, 0.0f, 0);
    const auto first = builder.Build("tile");
    const auto second = builder.Build("tile");
    EXPECT_EQ(first->Name(), "MeshBuilder_Build_tile");
    EXPECT_FALSE(first->IsReadable());
    EXPECT_EQ(first->GetIndexFormat(), Engine::IndexFormat::UInt16);
    // The mesh is no longer readable after the upload, so the comparison goes through its device
    // arrays.
    EXPECT_EQ(first->DeviceVertices(), builder.Vertices());
    EXPECT_EQ(first->DeviceVertices(), second->DeviceVertices());
    EXPECT_EQ(first->DeviceIndices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // Build leaves the builder as it was, which is also why the second mesh above equals the
    // first.
    EXPECT_EQ(builder.VertexCount(), 4);
}

TEST(MeshBuilder, SwitchesTo32BitIndicesAbove65535Vertices)
{
    MeshBuilder builder;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    for (int i = 0; i < 17500; ++i) // 70000 vertices
        builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, grey, 0.0f, 0);
    const auto mesh = builder.Build("big");
    EXPECT_EQ(mesh->GetIndexFormat(), Engine::IndexFormat::UInt32);
    // The last quad starts at 69996 and its final index is 69996 + 3. In 16 bits that would wrap
    // round to 4463.
    EXPECT_EQ(mesh->DeviceIndices().back(), 69999u);
}

TEST(MeshBuilder, ReusesItsBuffersAfterClear)
{
    MeshBuilder builder;
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    for (int i = 0; i < 1000; ++i)
        builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, grey, 0.1f, 0);
    // With the outline a quad has 8 vertices and 12 indices, so 8000 and 12000 entries are in use
    // here.
    const auto vertexCapacity = builder.VertexCapacity();
    const auto indexCapacity = builder.IndexCapacity();
    const auto* data = builder.Vertices().data();
    builder.Clear();
    EXPECT_EQ(builder.VertexCount(), 0);
    for (int i = 0; i < 1000; ++i)
        builder.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, grey, 0.0f, grey, 0.1f, 0);
    EXPECT_EQ(builder.VertexCapacity(), vertexCapacity);
    EXPECT_EQ(builder.IndexCapacity(), indexCapacity);
    // Equal capacities could also come from a fresh allocation of the same size; the unchanged
    // address shows that the memory itself was kept.
    EXPECT_EQ(builder.Vertices().data(), data);
}

TEST(MeshBuilder, AddsABatchWithItsOwnTextureCoordinatesLiftedAsOneVertexWouldBe)
{
    MeshBuilder builder;
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    const std::vector<Vector2> uvs{{0, 0}, {1, 0.25f}, {1, 0.5f}};
    builder.Add({9, 9, 9}, {0, 1, 0}, {0, 0});
    EXPECT_EQ(builder.AddBatch(points, uvs, Vector3::Up(), Color::Red(), 0.01f, 3), 1);
    ASSERT_EQ(builder.VertexCount(), 4);
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The reference is a builder holding just this vertex, added by the single Add. The
        // positions must match exactly, so both ways have to compute the same lift, 3 * 0.01 + 3 *
        // 0.0015 = 0.0345 for red on layer 3.
        MeshBuilder one;
        one.Add(points[i], Vector3::Up(), uvs[i], Color::Red(), 0.01f, 3);
        EXPECT_EQ(builder.Vertices()[i + 1], one.Vertices()[0]) << "vertex " << i;
        EXPECT_EQ(builder.UVs()[i + 1], uvs[i]);
        EXPECT_EQ(builder.Normals()[i + 1], Vector3::Up());
        EXPECT_EQ(builder.Colors()[i + 1], Color::Red());
    }

    const std::vector<Vector2> tooFew{{0, 0}};
    // Returns the current count, 4, as a successful call would; the rejection shows in the vertex
    // count alone.
    EXPECT_EQ(builder.AddBatch(points, tooFew, Vector3::Up(), Color::Red(), 0.01f, 3), 4);
    EXPECT_EQ(builder.VertexCount(), 4) << "a batch without a coordinate for every vertex adds nothing";
}

TEST(MeshBuilder, WritesABatchInPlaceAsTheSameBatchAddedFromArrays)
{
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0.5f, 0}, {1, 0, 1}, {-2, 3, 0.25f}};
    const std::vector<Vector2> uvs{{0, 0}, {1, 0.25f}, {1, 0.5f}, {0, 7}};
    // Three marker colours and one that is none, so the lift differs between rounds: 0.0345,
    // 0.0245, 0.0145 and 0.0045.
    for (const Color color : {Color::Red(), Color::Green(), Color::Blue(), Color::Black()})
    {
        MeshBuilder fromArrays;
        MeshBuilder written;
        fromArrays.Add({9, 9, 9}, {0, 1, 0}, {0, 0});
        written.Add({9, 9, 9}, {0, 1, 0}, {0, 0});
        EXPECT_EQ(fromArrays.AddBatch(points, uvs, Vector3::Up(), color, 0.01f, 3), 1);
        EXPECT_EQ(written.AddWritten(points.size(), Vector3::Up(), color, 0.01f, 3,
                                     [&](Vector3* positions, Vector2* coordinates, Vector3 lift)
                                     {
                                         for (std::size_t i = 0; i < points.size(); ++i)
                                         {
                                             // The pointers start at the first new vertex, so i
                                             // counts from 0 although the batch begins at vertex
                                             // 1. The callback adds the lift itself; AddWritten
                                             // does not touch the positions after it returns.
                                             positions[i] = points[i] + lift;
                                             coordinates[i] = uvs[i];
                                         }
                                     }),
                  1);
        EXPECT_EQ(written.Vertices(), fromArrays.Vertices());
        EXPECT_EQ(written.Normals(), fromArrays.Normals());
        EXPECT_EQ(written.UVs(), fromArrays.UVs());
        EXPECT_EQ(written.Colors(), fromArrays.Colors());
    }
}

// A builder holding quads with every array different per vertex, so a mix-up between arrays shows.
void AddQuads(MeshBuilder& builder, int quads, float outline = 0.0f)
{
    for (int i = 0; i < quads; ++i)
    {
        // x sets the quad's place, its texture coordinates and its red component, so quads differ
        // from each other too.
        const auto x = static_cast<float>(i);
        builder.AddQuad({x, 0, 0}, {x + 1, 0, 0}, {x + 1, 0, 1}, {x, 0, 1}, {x, 0}, {x, 1}, {x, 2}, {x, 3},
                        Color(x / 100.0f, 0.5f, 0.25f, 1), 0.01f, Color::Black(), outline, 1);
    }
}

// Names are compared as well, so both meshes have to be built under the same one.
void ExpectSameMesh(const Engine::Mesh& actual, const Engine::Mesh& expected)
{
    EXPECT_EQ(actual.Name(), expected.Name());
    EXPECT_EQ(actual.GetIndexFormat(), expected.GetIndexFormat());
    EXPECT_EQ(actual.IsReadable(), expected.IsReadable());
    EXPECT_EQ(actual.VertexCount(), expected.VertexCount());
    EXPECT_EQ(actual.DeviceVertices(), expected.DeviceVertices());
    EXPECT_EQ(actual.DeviceNormals(), expected.DeviceNormals());
    EXPECT_EQ(actual.DeviceUVs(), expected.DeviceUVs());
    EXPECT_EQ(actual.DeviceColors(), expected.DeviceColors());
    EXPECT_EQ(actual.DeviceIndices(), expected.DeviceIndices());
}

struct HandOverCase
{
    const char* Name;
    int Quads;
};

class MeshBuilderHandOver : public testing::TestWithParam<HandOverCase>
{
};

TEST_P(MeshBuilderHandOver, BuildsTheMeshBuildWouldAndLeavesTheBuilderEmpty)
{
    MeshBuilder builder;
    AddQuads(builder, GetParam().Quads, 0.1f);
    // Built first, since BuildAndClear empties the builder and would leave nothing to copy.
    const auto copied = builder.Build("tile");
    const auto handed = builder.BuildAndClear("tile");
    ExpectSameMesh(*handed, *copied);
    EXPECT_EQ(builder.VertexCount(), 0);
    EXPECT_EQ(builder.IndexCount(), 0);

    // And again from the buffers it carried on with.
    AddQuads(builder, GetParam().Quads, 0.1f);
    const auto again = builder.BuildAndClear("tile");
    ExpectSameMesh(*again, *copied);
}

// The test adds an outline, so a quad has 8 vertices: 8, 16000 and 72000 in the three cases. The
// last is above 65535 and needs 32-bit indices.
INSTANTIATE_TEST_SUITE_P(Sizes, MeshBuilderHandOver,
                         testing::Values(HandOverCase{"OneQuad", 1}, HandOverCase{"SixteenBitIndices", 2000},
                                         HandOverCase{"ThirtyTwoBitIndices", 9000}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MeshBuilder, FillsTheArraysOfARecycledMeshForTheNextOnes)
{
    MeshBuilder builder;
    AddQuads(builder, 500);
    auto first = builder.BuildAndClear("first");
    const Vector3* firstVertices = first->DeviceVertices().data();
    const std::uint32_t* firstIndices = first->DeviceIndices().data();
    builder.Recycle(*first);
    EXPECT_EQ(first->VertexCount(), 0u) << "a recycled mesh draws nothing";
    EXPECT_TRUE(first->DeviceVertices().empty());
    EXPECT_EQ(builder.SpareSets(), 1u);

    // The second mesh takes the buffers the builder went on with and gets its indices converted into the first
    // mesh's index array; the builder carries on in the first mesh's vertex arrays, which the third mesh takes.
    AddQuads(builder, 500);
    const auto second = builder.BuildAndClear("second");
    // 500 quads again need 3000 indices, so the recycled index array fits and is filled without a
    // new allocation.
    EXPECT_EQ(second->DeviceIndices().data(), firstIndices);
    EXPECT_EQ(builder.Vertices().data(), firstVertices);
    // Both halves of the spare set are now in use: the indices in the second mesh, the vertex
    // arrays in the builder.
    EXPECT_EQ(builder.SpareSets(), 0u);
    AddQuads(builder, 500);
    const auto copied = builder.Build("third");
    const auto third = builder.BuildAndClear("third");
    EXPECT_EQ(third->DeviceVertices().data(), firstVertices);
    ExpectSameMesh(*third, *copied);
}

TEST(MeshBuilder, BuildsIntoAKeptMeshWhatANewMeshWouldHoldAndTakesItsArraysFirst)
{
    MeshBuilder builder;
    // 9000 outlined quads are 72000 vertices, which puts the kept mesh on 32-bit indices before it
    // is reused for a small one.
    AddQuads(builder, 9000, 0.1f);
    const auto kept = builder.BuildAndClear("before");
    ASSERT_EQ(kept->GetIndexFormat(), Engine::IndexFormat::UInt32);

    // Into the mesh still holding its arrays, which wait among the spares afterwards.
    AddQuads(builder, 500);
    const auto copied = builder.Build("after");
    builder.BuildAndClearInto(*kept, "after");
    ExpectSameMesh(*kept, *copied);
    EXPECT_EQ(kept->GetIndexFormat(), Engine::IndexFormat::UInt16) << "as small a mesh made now has";
    // The builder went on with buffers of the size just built, 72000 vertices. 2000 fill less than
    // half, so they are copied and the builder keeps its buffers; the mesh's former set therefore
    // stays a spare.
    EXPECT_EQ(builder.SpareSets(), 1u);

    // And once more, recycled first as a kept tile's mesh is.
    builder.Recycle(*kept);
    AddQuads(builder, 500);
    // This time the mesh comes without arrays of its own, and the result must still equal the same
    // copy.
    builder.BuildAndClearInto(*kept, "after");
    ExpectSameMesh(*kept, *copied);
}

TEST(MeshBuilder, CopiesAMostlyEmptyBufferRatherThanHandItsSlackToTheMesh)
{
    MeshBuilder builder;
    AddQuads(builder, 1000);
    builder.Clear();
    // Clear keeps the capacity for 4000 vertices, so this address stays valid while the 40 new
    // ones are added.
    const Vector3* memory = builder.Vertices().data();
    AddQuads(builder, 10);
    const auto small = builder.BuildAndClear("small");
    EXPECT_EQ(small->DeviceVertices().size(), 40u);
    // The capacity is exactly the size: the mesh does not hold on to the room for 4000 vertices
    // that the builder had.
    EXPECT_EQ(small->DeviceVertices().capacity(), 40u);
    EXPECT_EQ(builder.Vertices().data(), memory) << "the builder keeps its buffers";
}

TEST(MeshBuilder, KeepsTheLargestSpareSetsUpToItsLimit)
{
    MeshBuilder builder;
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    for (int quads = 100; quads <= 600; quads += 100)
    {
        AddQuads(builder, quads);
        meshes.push_back(builder.BuildAndClear("m"));
    }
    // Noted before the loop below, because Recycle takes the arrays out of the mesh.
    const Vector3* largest = meshes.back()->DeviceVertices().data();
    // The smallest come first, so the four places are full when the sets of 500 and 600 quads
    // arrive. These must push out the smaller ones; refusing newcomers would lose the largest.
    for (auto& mesh : meshes)
        builder.Recycle(*mesh);
    EXPECT_EQ(builder.SpareSets(), MeshBuilder::kMaxSpareSets);

    // The next build carries on in the largest set.
    AddQuads(builder, 600);
    // 600 quads fill the builder's buffers, sized by the last build, so the mesh takes them over
    // and the builder has to turn to a spare set. The mesh itself is not needed.
    static_cast<void>(builder.BuildAndClear("next"));
    EXPECT_EQ(builder.Vertices().data(), largest);
}

} // namespace
} // namespace Ruvadi::Core::Geometry
