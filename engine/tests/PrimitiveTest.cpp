/*
 * Checks the cube and capsule that Primitive builds, both as finished objects and as bare meshes.
 * The object tests look at names, colliders and world bounds. The mesh tests walk through
 * vertices, normals and indices and test geometric rules instead of comparing against stored
 * tables, so another order of vertices or triangles would still pass.
 */
#include "engine/Primitive.h"

#include "engine/Bounds.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Ruvadi::Engine
{
namespace
{

using PrimitiveTest = TestRuntime;

TEST_F(PrimitiveTest, ACubeIsAUnitBoxWithItsOwnMaterialAndBoxCollider)
{
    auto& first = Primitive::Create(*Runtime, PrimitiveType::Cube);
    auto& second = Primitive::Create(*Runtime, PrimitiveType::Cube, "Debug");
    EXPECT_EQ(first.Name(), "Cube");
    EXPECT_EQ(second.Name(), "Debug");
    const auto* renderer = first.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetMaterial(), nullptr);
    // Two cubes share neither material nor mesh, so changing one does not alter the other.
    EXPECT_NE(renderer->GetMaterial(), second.GetComponent<MeshRenderer>()->GetMaterial());
    EXPECT_NE(renderer->GetMesh(), second.GetComponent<MeshRenderer>()->GetMesh());
    const auto* collider = first.GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->Size, Vector3(1, 1, 1));
    EXPECT_EQ(collider->Center, Vector3());
    // The bounds have to follow the transform: a scale of 0 in y flattens the box to no height and
    // leaves x and z at 1.
    first.GetTransform().LocalScale = Vector3(1, 0, 1);
    const Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-6f);
    EXPECT_NEAR(bounds.Size().y, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.Size().z, 1.0f, 1e-6f);
}

TEST(CubeMesh, HasFourVerticesAndTwoTrianglesOnEachFaceAlongItsNormal)
{
    const auto mesh = Primitive::CubeMesh();
    ASSERT_TRUE(mesh->IsReadable());
    EXPECT_EQ(mesh->GetIndexFormat(), IndexFormat::UInt16);
    const auto& vertices = mesh->DeviceVertices();
    const auto& normals = mesh->DeviceNormals();
    const auto& indices = mesh->DeviceIndices();
    // A corner belongs to three faces with different normals, so it is stored once for each: 6
    // faces by 4 corners make 24. Two triangles of 3 indices on each face make 36.
    ASSERT_EQ(vertices.size(), 24u);
    ASSERT_EQ(normals.size(), 24u);
    EXPECT_EQ(mesh->DeviceUVs().size(), 24u);
    ASSERT_EQ(indices.size(), 36u);
    std::map<std::tuple<float, float, float>, int> verticesPerNormal;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Vector3 n = normals[i];
        // A unit axis, and the vertex on that face's plane, at a corner of the cube.
        EXPECT_FLOAT_EQ(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f) << i;
        // For example, the corner (0.5, -0.5, 0.5) with the normal (1, 0, 0) gives 0.5. A normal
        // pointing inward would give -0.5.
        EXPECT_FLOAT_EQ(Vector3::Dot(vertices[i], n), 0.5f) << i;
        EXPECT_FLOAT_EQ(std::abs(vertices[i].x), 0.5f) << i;
        EXPECT_FLOAT_EQ(std::abs(vertices[i].y), 0.5f) << i;
        EXPECT_FLOAT_EQ(std::abs(vertices[i].z), 0.5f) << i;
        // Negative zero compares equal to zero as a map key, so a normal such as (-0, 1, 0) does
        // not open a seventh group.
        ++verticesPerNormal[{n.x, n.y, n.z}];
    }
    EXPECT_EQ(verticesPerNormal.size(), 6u);
    for (const auto& [normal, count] : verticesPerNormal)
        EXPECT_EQ(count, 4);
    for (std::size_t t = 0; t < indices.size(); t += 3)
    {
        SCOPED_TRACE(t / 3);
        const std::uint32_t a = indices[t];
        const std::uint32_t b = indices[t + 1];
        const std::uint32_t c = indices[t + 2];
        // Stops the test before a bad index is used to read the arrays below.
        ASSERT_LT(std::max({a, b, c}), 24u);
        // All three corners on one face, and the triangle's cross product (clockwise from outside, the engine's
        // front, as the plane's triangles face up) along that face's normal with the area of half a face.
        EXPECT_EQ(normals[a], normals[b]);
        EXPECT_EQ(normals[a], normals[c]);
        const Vector3 cross = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is twice as long as the triangle's area, so half a unit face, 0.5,
        // gives 1. A triangle wound the other way gives -1.
        EXPECT_FLOAT_EQ(Vector3::Dot(cross, normals[a]), 1.0f);
    }
}

TEST_F(PrimitiveTest, ACapsuleStandsTwoUnitsHighAndOneAcrossWithItsCollider)
{
    auto& capsule = Primitive::Create(*Runtime, PrimitiveType::Capsule);
    EXPECT_EQ(capsule.Name(), "Capsule");
    const auto* collider = capsule.GetComponent<CapsuleCollider>();
    ASSERT_NE(collider, nullptr);
    const Bounds bounds = capsule.GetComponent<MeshRenderer>()->WorldBounds();
    // The round width is compared more loosely than the height.
    EXPECT_NEAR(bounds.Size().x, 1.0f, 1e-3f);
    EXPECT_NEAR(bounds.Size().y, 2.0f, 1e-6f);
    EXPECT_NEAR(bounds.Size().z, 1.0f, 1e-3f);
    EXPECT_NEAR(bounds.Center.y, 0.0f, 1e-6f);
}

TEST(CapsuleMesh, EveryVertexLiesOnTheSurfaceAndTrianglesFaceOutward)
{
    const auto mesh = Primitive::CapsuleMesh();
    const auto& vertices = mesh->DeviceVertices();
    const auto& normals = mesh->DeviceNormals();
    const auto& indices = mesh->DeviceIndices();
    ASSERT_EQ(vertices.size(), normals.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        // The nearest point of the axis segment is half a unit away, along the normal.
        const Vector3 v = vertices[i];
        // Clamping y finds the nearest point of the axis between the two cap centres. The top
        // vertex (0, 1, 0) maps to (0, 0.5, 0), half a unit below it, while a point on the side at
        // y = 0.2 maps to its own height.
        const Vector3 axis(0.0f, std::clamp(v.y, -0.5f, 0.5f), 0.0f);
        const Vector3 out = v - axis;
        EXPECT_NEAR(out.Magnitude(), 0.5f, 1e-5f) << i;
        // Doubling the 0.5 long vector makes it a unit vector, so a product of 1 means that the
        // normal has the same direction.
        EXPECT_NEAR(Vector3::Dot(out * 2.0f, normals[i]), 1.0f, 1e-4f) << i;
    }
    int outward = 0;
    int degenerate = 0;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        const Vector3 a = vertices[indices[t]];
        const Vector3 b = vertices[indices[t + 1]];
        const Vector3 c = vertices[indices[t + 2]];
        const Vector3 cross = Vector3::Cross(b - a, c - a);
        // Triangles without area have no direction to test. They are counted, so that the sums at
        // the end still account for each triangle.
        if (cross.SqrMagnitude() < 1e-12f)
        {
            ++degenerate; // the poles' fans
            continue;
        }
        const Vector3 centre = (a + b + c) / 3.0f;
        const Vector3 axis(0.0f, std::clamp(centre.y, -0.5f, 0.5f), 0.0f);
        // Wound as the sphere's: the cross product of every triangle points away from the axis.
        const float side = Vector3::Dot(cross, centre - axis);
        outward += side > 0.0f ? 1 : 0;
    }
    // Each pole contributes 24 such triangles, 48 together.
    EXPECT_EQ(degenerate, 2 * 24);
    // With the flat ones set aside, every other triangle must have counted as outward, so a single
    // one wound inward fails this.
    EXPECT_EQ(outward + degenerate, static_cast<int>(indices.size() / 3));
}

} // namespace
} // namespace Ruvadi::Engine
