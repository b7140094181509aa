#include "engine/Mesh.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

TEST(Mesh, KeepsOnlyTheLow16BitsOfIndicesInTheDefaultFormat)
{
    const std::vector<std::int32_t> indices{0, 1, 70000};
    Mesh narrow("narrow");
    narrow.SetTriangles(indices);
    EXPECT_EQ(narrow.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000 - 65536}));

    Mesh wide("wide");
    wide.SetIndexFormat(IndexFormat::UInt32);
    wide.SetTriangles(indices);
    EXPECT_EQ(wide.Triangles(), (std::vector<std::uint32_t>{0, 1, 70000}));
}

TEST(Mesh, ReleasesItsReadableCopyAfterUpload)
{
    Mesh mesh("m");
    mesh.SetVertices({{1, 2, 3}});
    const std::vector<std::int32_t> indices{0, 0, 0};
    mesh.SetTriangles(indices);
    mesh.UploadMeshData(true);
    EXPECT_FALSE(mesh.IsReadable());
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_EQ(mesh.DeviceVertices(), (std::vector<Vector3>{{1, 2, 3}}));
    EXPECT_EQ(mesh.VertexCount(), 1u);
}

} // namespace
} // namespace Ruvadi::Engine
